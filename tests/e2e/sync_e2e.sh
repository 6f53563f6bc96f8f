#!/bin/bash
# --sync at a terminal: with no password in ~/.netrc the server's 401 makes
# the program ask for one on the terminal, without echo, and give the
# terminal back as it was; a sync that takes longer than a second shows a
# progress line on standard error, which is gone again when the summary is
# written; Ctrl+C at the prompt ends the run with the echo back; beside a
# form, which holds the events file, a sync is refused. The
# server is a small stand-in on 127.0.0.1 that wants the user
# anna and takes 3 s over its listing.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"
python=
for candidate in /usr/bin/python3 python3; do
    command -v "$candidate" >/dev/null 2>&1 && { python=$candidate; break; }
done
[ -n "$python" ] || e2e_fail "no python3 for the stand-in server"

product="$E2E_TMP/product"
e2e_product "$product" --sample-events
mkdir -p "$E2E_TMP/home"

# The stand-in: Basic anna:typed-secret, an empty calendar, every PUT taken.
cat >"$E2E_TMP/stand_in.py" <<'PY'
import base64, http.server, sys, time
wanted = "Basic " + base64.b64encode(b"anna:typed-secret").decode()
class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def log_message(self, *args): pass
    def reply(self, status, body=b""):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("ETag", '"1"')
        self.end_headers()
        self.wfile.write(body)
    def any(self):
        length = int(self.headers.get("Content-Length") or 0)
        self.rfile.read(length)
        if self.headers.get("Authorization") != wanted:
            return self.reply(401)
        if self.command == "PROPFIND":
            time.sleep(3)
            return self.reply(207, b'<d:multistatus xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">'
                              b'<d:response><d:href>/anna/races/</d:href><d:propstat><d:prop><d:resourcetype>'
                              b'<d:collection/><c:calendar/></d:resourcetype></d:prop><d:status>HTTP/1.1 200 OK'
                              b'</d:status></d:propstat></d:response></d:multistatus>')
        return self.reply(201)
    do_PROPFIND = do_PUT = any
server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
with open(sys.argv[1], "w") as port:
    port.write(str(server.server_address[1]))
server.timeout = 0.2
deadline = time.monotonic() + 120  # ends by itself
while time.monotonic() < deadline:
    server.handle_request()
PY
"$python" "$E2E_TMP/stand_in.py" "$E2E_TMP/port" &
stand_in=$!
trap 'kill $stand_in 2>/dev/null; e2e_cleanup' EXIT
tries=100
while [ ! -s "$E2E_TMP/port" ] && [ $tries -gt 0 ]; do sleep 0.05; tries=$((tries - 1)); done
[ -s "$E2E_TMP/port" ] || e2e_fail "the stand-in server did not start"
port=$(cat "$E2E_TMP/port")
printf '[participant 1]\nurl = http://127.0.0.1:%s/anna/races/\nuser = anna\n' "$port" >"$product/tlxse.dav"

# The sync in the pane, standard error on the terminal too; the terminal's
# modes afterwards in $E2E_STTY.
E2E_SESSION=sync
e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$product" \
    sh -c 'HOME=$1 "$2" --sync; echo "sync ended with status $?"; stty -a >"$3" 2>&1; exec sleep 3600' \
    sh "$E2E_TMP/home" "$E2E_PROGRAM" "$E2E_STTY" || e2e_fail "tmux could not start a session"
E2E_SESSION_UP=1

e2e_wait_for "Password for anna at http://127.0.0.1:$port/anna/races/:"
e2e_send -l "typed-secret"
e2e_send Enter
e2e_wait_for "special-events: listing the calendar"
e2e_screen | grep -qF "typed-secret" && e2e_fail "the password shows on the screen"
e2e_wait_for "sync ended with status 0" 20
e2e_screen | grep -qF "4 sent, 0 received, 0 deleted, 0 conflicts" || e2e_fail "no summary of the sync"
e2e_screen | grep -qF "listing the calendar" && e2e_fail "the progress line was left on the screen"
e2e_screen | grep -qF "typed-secret" && e2e_fail "the password shows on the screen"
tries=50
while [ ! -s "$E2E_STTY" ] && [ $tries -gt 0 ]; do sleep 0.1; tries=$((tries - 1)); done
grep -qE '(^| )echo( |$)' "$E2E_STTY" || e2e_fail "the terminal does not echo after the sync: $(cat "$E2E_STTY")"
e2e_stop

# Ctrl+C at the password's prompt ends the run by SIGINT, with the
# terminal's echo back first. (The pane's shell outlives the signal: its
# trap is a handler, which the program does not inherit as ignored.)
rm -f "$E2E_STTY"
e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$product" \
    sh -c 'trap : INT; HOME=$1 "$2" --sync; echo "sync ended with status $?"; stty -a >"$3" 2>&1; exec sleep 3600' \
    sh "$E2E_TMP/home" "$E2E_PROGRAM" "$E2E_STTY" || e2e_fail "tmux could not start a session"
E2E_SESSION_UP=1
e2e_wait_for "Password for anna at http://127.0.0.1:$port/anna/races/:"
e2e_send -l "half"
e2e_send C-c
e2e_wait_for "sync ended with status 130"
tries=50
while [ ! -s "$E2E_STTY" ] && [ $tries -gt 0 ]; do sleep 0.1; tries=$((tries - 1)); done
grep -qE '(^| )echo( |$)' "$E2E_STTY" || e2e_fail "the terminal does not echo after Ctrl+C: $(cat "$E2E_STTY")"
e2e_stop

# The prompt names the user and the URL of the settings as terminal text: a
# control sequence in the user's name reaches the terminal as "?" and the
# rest, and cannot clear the screen.
printf '[participant 1]\nurl = http://127.0.0.1:%s/anna/races/\nuser = anna\033[2J\n' "$port" >"$product/tlxse.dav"
e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$product" \
    sh -c 'trap : INT; echo "before the sync"; HOME=$1 "$2" --sync; echo "sync ended with status $?"; exec sleep 3600' \
    sh "$E2E_TMP/home" "$E2E_PROGRAM" || e2e_fail "tmux could not start a session"
E2E_SESSION_UP=1
e2e_wait_for "Password for anna?[2J at http://127.0.0.1:$port/anna/races/:"
e2e_screen | grep -qF "before the sync" || e2e_fail "the user's name in the settings cleared the screen"
e2e_send C-c
e2e_wait_for "sync ended with status 130"
e2e_stop
printf '[participant 1]\nurl = http://127.0.0.1:%s/anna/races/\nuser = anna\n' "$port" >"$product/tlxse.dav"

# While the form holds the events file, a sync is refused in the form's
# words and changes nothing.
E2E_SESSION=program
before=$(e2e_checksums "$product")
e2e_start "$product"
e2e_wait_for "Harbour 10K"
(cd "$product" && HOME="$E2E_TMP/home" "$E2E_PROGRAM" --sync) </dev/null >"$E2E_TMP/beside.out" 2>"$E2E_TMP/beside.err"
status=$?
[ "$status" = 1 ] || e2e_fail "a sync beside the form ended with status $status"
[ "$(cat "$E2E_TMP/beside.err")" = "The events file tlxse.db2 is in use by another run" ] ||
    e2e_fail "a sync beside the form said: $(cat "$E2E_TMP/beside.err")"
e2e_expect_unchanged "$product" "$before" "after a sync beside the form"
e2e_send Escape
e2e_wait_exit
e2e_stop
echo "sync_e2e: passed"
