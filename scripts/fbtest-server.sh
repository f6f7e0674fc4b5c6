#!/usr/bin/env bash
# The private Firebird 3 server of the test run.
#   fbtest-server.sh start <root> <port> <sysdba-password> <schema.sql>
#   fbtest-server.sh stop  <root>
# start builds a server root folder of its own (configuration, messages,
# character sets, a security database with a known SYSDBA password), starts
# Debian's server program on its own port and IPC name, waits until the port
# answers and creates the empty office database template from the schema.
set -euo pipefail

FBLIB=/usr/lib/x86_64-linux-gnu/firebird/3.0
SECDB=/var/lib/firebird/3.0/system/security3.fdb
here=$(cd "$(dirname "$0")" && pwd)

port_answers() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

stop_server() {
  local root=$1
  [[ -f "$root/server.pid" ]] || return 0
  local pid; pid=$(cat "$root/server.pid")
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  fi
  rm -f "$root/server.pid"
}

make_root() {
  local root=$1 port=$2 password=$3
  rm -rf "$root"
  mkdir -p "$root/intl" "$root/lock" "$root/tmp" "$root/dbs"
  cat > "$root/firebird.conf" <<CONF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
IpcName = voxa_fbtest_$port
SecurityDatabase = $root/security3.fdb
ServerMode = Super
UdfAccess = None
CONF
  cat > "$root/databases.conf" <<CONF
security.db = $root/security3.fdb
{
	RemoteAccess = false
	DefaultDbCachePages = 50
}
CONF
  cp "$FBLIB/plugins.conf" "$root/plugins.conf"
  cp "$FBLIB/firebird.msg" "$root/firebird.msg"
  # The character-set library must be a real copy: loaded through a symlink
  # the server reports WIN1254 as not installed.
  cp "$FBLIB/intl/libfbintl.so" "$root/intl/libfbintl.so"
  cp "$FBLIB/intl/fbintl.conf" "$root/intl/fbintl.conf"
  ln -s "$FBLIB/plugins" "$root/plugins"
  cp "$SECDB" "$root/security3.fdb"
  # Embedded access needs no password: give SYSDBA the known one.
  printf "CREATE OR ALTER USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" "$password" |
    FIREBIRD=$root FIREBIRD_LOCK=$root/lock FIREBIRD_TMP=$root/tmp \
      isql-fb -q -user SYSDBA "$root/security3.fdb" >/dev/null
}

case "${1:-}" in
  start)
    root=$2 port=$3 password=$4 schema=$5
    [[ -d "$root" ]] && stop_server "$root"
    if port_answers "$port"; then
      echo "port $port is already in use" >&2; exit 1
    fi
    make_root "$root" "$port" "$password"
    FIREBIRD=$root FIREBIRD_LOCK=$root/lock FIREBIRD_TMP=$root/tmp \
      setsid /usr/sbin/firebird >"$root/server.log" 2>&1 </dev/null &
    echo $! > "$root/server.pid"
    for _ in $(seq 100); do port_answers "$port" && break; sleep 0.1; done
    port_answers "$port" || { echo "the test server did not start" >&2; cat "$root/server.log" >&2; exit 1; }
    bash "$here/create-db.sh" "localhost/$port:$root/template.fdb" "$password" "$schema"
    echo "test server on port $port (root $root)"
    ;;
  stop)
    stop_server "$2"
    ;;
  *)
    echo "usage: $0 start <root> <port> <password> <schema> | stop <root>" >&2; exit 2 ;;
esac
