#pragma once

class Connection;

// Databases made by earlier versions of the creation script let the
// ordinary role read the user table (with every user's password digest) and
// the activity log. The start-up, once attached as the server administrator,
// withdraws both reads; on a database that never had them it changes nothing.
namespace OrdinaryRoleReads {

// Revokes the two reads where they are still granted and commits. Returns
// how many were withdrawn.
int withdraw(Connection& sysdba);

} // namespace OrdinaryRoleReads
