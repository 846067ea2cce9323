#!/usr/bin/env bash
# Runs the whole program against IMAP servers that misbehave (bench/hostile_imap_server.py)
# and prints, per case, its peak memory, its wall time and the status it ended with.
# The program starts as a person's would, with one account pointing at the server; it
# trusts the server's certificate through a CA made here, named by SSL_CERT_FILE.
# Usage: bench/hostile_servers.sh [case ...]; the cases are listed in hostile_imap_server.py,
# and all but near-limit (ordinary, if large, mail) run when none is named.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=build/orvo-mail
[[ -x $binary ]] || { echo "build first: bash scripts/build.sh" >&2; exit 1; }
cases=("$@")
((${#cases[@]})) || cases=(endless-line untagged-flood big-messages huge-no)

work=$(mktemp -d)
server=
cleanup() {
  [[ -n $server ]] && kill "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

make_certificates() {
  openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=Hostile bench CA" \
    -keyout "$work/ca.key" -out "$work/ca.pem" 2>/dev/null
  openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" \
    -keyout "$work/server.key" -out "$work/server.csr" 2>/dev/null
  printf 'subjectAltName=DNS:localhost\n' >"$work/server.ext"
  openssl x509 -req -in "$work/server.csr" -CA "$work/ca.pem" -CAkey "$work/ca.key" -CAcreateserial \
    -days 1 -extfile "$work/server.ext" -out "$work/server.pem" 2>/dev/null
}

# A fresh home with one password account on 127.0.0.1:$1.
make_home() {
  local home=$work/home
  rm -rf "$home"
  mkdir -p "$home/config/orvo-mail" "$home/runtime"
  chmod 700 "$home/runtime"
  cat >"$home/config/orvo-mail/accounts.json" <<EOF
{"accounts": [{"id": "bench", "type": "email", "label": "bench@bench.test", "disabled": false,
  "settings": {"display_name": "Bench", "email": "bench@bench.test", "imap_host": "localhost",
               "imap_port": $1, "imap_tls": true, "smtp_host": "localhost", "smtp_port": 465,
               "smtp_tls": true, "username": "bench", "auth": "Password", "collapsed": false}}],
 "active": {"email": "bench"}}
EOF
  printf '{"secrets": {"bench": "secret"}}\n' >"$home/config/orvo-mail/vault.json"
  chmod 600 "$home/config/orvo-mail/vault.json"
}

# The status line of an accessibility dump, or "(none)".
status_of() {
  python3 -c '
import json, sys
def walk(node):
    if node.get("role") == "status":
        yield node.get("label", "")
    for child in node.get("children", []):
        yield from walk(child)
try:
    found = list(walk(json.load(open(sys.argv[1]))))
except (OSError, ValueError):
    found = []
print(found[-1] if found else "(none)")' "$1"
}

run_case() {
  local case=$1
  rm -f "$work/port"
  python3 bench/hostile_imap_server.py "$case" "$work/port" "$work/server.pem" "$work/server.key" &
  server=$!
  for _ in $(seq 100); do [[ -s $work/port ]] && break; sleep 0.1; done
  make_home "$(cat "$work/port")"
  local home=$work/home
  HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_STATE_HOME=$home/state \
    XDG_CACHE_HOME=$home/cache XDG_RUNTIME_DIR=$home/runtime SSL_CERT_FILE=$work/ca.pem \
    QT_QPA_PLATFORM=offscreen /usr/bin/time -v -o "$work/time" \
    "$binary" --a11y-dump "$work/tree.json" >"$work/out" 2>&1 || true
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  server=
  local peak wall
  peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time")
  wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$work/time")
  printf '%-15s peak %4d MB  wall %s  status: %s\n' "$case" $((peak / 1024)) "$wall" "$(status_of "$work/tree.json")"
}

make_certificates
for case in "${cases[@]}"; do run_case "$case"; done
