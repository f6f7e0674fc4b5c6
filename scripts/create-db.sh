#!/usr/bin/env bash
# Creates an empty office database through a running server:
#   create-db.sh <server:path> <sysdba-password> <schema.sql>
# The password reaches isql through its environment, not its command line.
set -euo pipefail
db=$1 password=$2 schema=$3
export ISC_USER=SYSDBA ISC_PASSWORD=$password
printf "CREATE DATABASE '%s' PAGE_SIZE 16384 DEFAULT CHARACTER SET WIN1254;\n" "$db" | isql-fb -q
if [[ -s "$schema" ]]; then
  isql-fb -q -ch UTF8 -b -i "$schema" "$db"
fi
