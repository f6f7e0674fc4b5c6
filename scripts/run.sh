#!/usr/bin/env bash
# Brings up a Firebird 3 server reachable as LOCALHOST, creates the empty
# office database next to the program when it is missing, and starts the program.
#   run.sh <build-dir>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
bin=$build/bin
state=$build/fbrun
mkdir -p "$state"

# The SYSDBA password the first run announces as the factory value; it is set
# only on a server this script starts itself.
FACTORY_SYSDBA_PASSWORD=${VOXA_FACTORY_SYSDBA_PASSWORD:-pondlever}
PORT=3050

port_answers() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

if port_answers $PORT; then
  if [[ -f "$state/started-by-us" ]]; then
    password=$FACTORY_SYSDBA_PASSWORD
  elif [[ -n "${VOXA_SYSDBA_PASSWORD:-}" ]]; then
    password=$VOXA_SYSDBA_PASSWORD
  else
    # A server this script did not start: Debian keeps its generated password here.
    password=$( (. /etc/firebird/3.0/SYSDBA.password 2>/dev/null && echo "${ISC_PASSWORD:-}") || true)
  fi
  echo "Firebird server already running on port $PORT."
else
  echo "Starting the Firebird server on port $PORT."
  printf "CREATE OR ALTER USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" "$FACTORY_SYSDBA_PASSWORD" |
    isql-fb -q -user SYSDBA /var/lib/firebird/3.0/system/security3.fdb >/dev/null
  mkdir -p /tmp/firebird
  setsid /usr/sbin/firebird >"$state/server.log" 2>&1 </dev/null &
  echo $! > "$state/server.pid"
  touch "$state/started-by-us"
  for _ in $(seq 100); do port_answers $PORT && break; sleep 0.1; done
  port_answers $PORT || { echo "The Firebird server did not start:" >&2; cat "$state/server.log" >&2; exit 1; }
  password=$FACTORY_SYSDBA_PASSWORD
fi

db=$bin/VOXA.FDB
if [[ ! -f "$db" ]]; then
  echo "Creating the office database $db."
  bash "$here/create-db.sh" "localhost:$db" "$password" "$bin/voxa.sql"
fi

if [[ -x "$bin/VOXA" ]]; then
  cd "$bin"
  exec ./VOXA
else
  echo "The database server and the office database are ready; the program itself is not built yet."
fi
