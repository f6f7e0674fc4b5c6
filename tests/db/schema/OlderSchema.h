#pragma once

class OfficeDatabase;

// Turns a newly created office database into the form the creation script
// gave it before keys came from triggers: both roles hold USAGE on the
// generators of their tables (the administrators also on the log's and the
// user table's), administrators may read and write TBL_USR, TBL_LOGS has no
// column for a changed key and its triggers log only the new one, and no
// procedure shows a user his own row.
namespace OlderSchema {

void makeFrom(const OfficeDatabase& db);

} // namespace OlderSchema
