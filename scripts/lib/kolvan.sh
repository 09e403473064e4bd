# shellcheck shell=bash
# Shell pieces shared by the scripts that run the real Kolvan service on this machine (scripts/demo,
# scripts/soak): building it, a store database with the demo data, an FTP server on 127.0.0.1 standing in for
# the central system, Kolvan's settings in table Konfig, and waiting for a line of its log.
# Sourced, not run. Expects `root` (the checkout) to be set; leaves the libpq environment exported.

# The FTP login of the central system, and the stored (scrambled) form of its password, as Kolvan's settings
# window would save it.
kolvan_ftp_user=dvl
kolvan_ftp_password=dvl-demo
kolvan_ftp_password_stored=107130117055111109122117

# Installs what is missing, starts PostgreSQL and builds kolvan in build folder $1.
kolvan_build() {
    # shellcheck disable=SC2154  # root is set by the sourcing script
    eval "$("$root/scripts/setup" --env | tail -1)"
    local build=$1
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" --target kolvan -j "${ORX_BUILD_JOBS:-$(nproc)}"
}

# Creates database $1 anew: the schema and the demo store of schema/demo/.
kolvan_create_store_database() {
    local db=$1 f
    dropdb --if-exists "$db"
    createdb --locale-provider=icu --icu-locale=pl --locale=C.UTF-8 --template=template0 "$db"
    "$root/scripts/apply-schema" "$db"
    for f in "$root"/schema/demo/*.sql; do
        psql -X -q --no-psqlrc -v ON_ERROR_STOP=1 --dbname="$db" -f "$f" >/dev/null
    done
}

# Kolvan's settings in table Konfig of database $1: export folder $2, chain code $3, FTP port $4 (empty: no
# server configured), last exported day $5 days back. The export hour is 6:00.
kolvan_write_settings() {
    local db=$1 dir=$2 code=$3 port=$4 days_back=$5 server=127.0.0.1
    [ -n "$port" ] || server=
    psql -X -q --no-psqlrc -v ON_ERROR_STOP=1 --dbname="$db" \
         -v dir="$dir" -v code="$code" -v server="$server" -v port="${port:-21}" -v back="$days_back" \
         -v user="$kolvan_ftp_user" -v password="$kolvan_ftp_password_stored" <<'SQL'
delete from Konfig where ParGrupa = 'Kolvan';
insert into Konfig (ParGrupa, ParNazwa, ParWartosc)
select 'Kolvan', n, v from (values
    ('ParEksportDir', :'dir'),
    ('ParKodDVL', :'code'),
    ('ParDataOstEksp', ((current_date - :back::integer) - date '1899-12-30')::text),
    ('ParGodz', '6'),
    ('ParMin', '0'),
    ('ParZapisKonfig', '1'),
    ('ParSerwerFTP', :'server'),
    ('ParPortFTP', :'port'),
    ('ParUserFTP', :'user'),
    ('ParHasloFTP', :'password')) as c (n, v);
SQL
}

# The last exported day recorded in database $1, as YYYY-MM-DD (empty when it cannot be read).
kolvan_recorded_day() {
    psql -X -At --no-psqlrc --dbname="$1" -c "
        select date '1899-12-30' + ParWartosc::integer from Konfig
        where ParGrupa = 'Kolvan' and ParNazwa = 'ParDataOstEksp'" 2>/dev/null || true
}

# Starts an FTP server on 127.0.0.1: $1 the server program (platform/testing/ftp_server.py or one taking the
# same arguments), $2 the folder it serves, $3 the port (0: any free one); further arguments go to the server.
# Sets kolvan_ftp_pid and kolvan_ftp_port. The server ends when it is killed or when this shell ends: its
# standard input is a pipe whose only writer this shell holds.
kolvan_ftp_start() {
    local program=$1 folder=$2 port=$3
    shift 3
    if [ -z "${kolvan_ftp_keeper:-}" ]; then
        local fifo
        fifo=$(mktemp -u "${TMPDIR:-/tmp}/kolvan-ftp.XXXXXX")
        mkfifo "$fifo"
        exec {kolvan_ftp_keeper}<>"$fifo"
        rm -f "$fifo"
    fi
    local out
    out=$(mktemp "${TMPDIR:-/tmp}/kolvan-ftp-port.XXXXXX")
    /usr/bin/python3 "$program" --root "$folder" --user "$kolvan_ftp_user" --password "$kolvan_ftp_password" \
                     --port "$port" "$@" <&"$kolvan_ftp_keeper" >"$out" {kolvan_ftp_keeper}>&- &
    kolvan_ftp_pid=$!
    kolvan_ftp_port=
    local _
    for _ in $(seq 1 100); do
        kolvan_ftp_port=$(head -1 "$out")
        [ -n "$kolvan_ftp_port" ] && break
        if ! kill -0 "$kolvan_ftp_pid" 2>/dev/null; then break; fi
        sleep 0.1
    done
    rm -f "$out"
    if [ -z "$kolvan_ftp_port" ]; then
        echo "the FTP server on 127.0.0.1 did not start" >&2
        return 1
    fi
}

# Stops the FTP server started last, if it runs.
kolvan_ftp_stop() {
    if [ -n "${kolvan_ftp_pid:-}" ] && kill -0 "$kolvan_ftp_pid" 2>/dev/null; then
        kill -TERM "$kolvan_ftp_pid"
        wait "$kolvan_ftp_pid" 2>/dev/null || true
    fi
    kolvan_ftp_pid=
}

# Waits until log $1 holds a line matching $2 (grep -E) after its first $3 bytes, while process $4 lives, at
# most $5 seconds. Answers 0 when the line came.
kolvan_wait_log() {
    local log=$1 pattern=$2 from=$3 pid=$4 seconds=$5
    local deadline=$((SECONDS + seconds))
    while [ "$SECONDS" -lt "$deadline" ]; do
        if [ -f "$log" ] && tail -c +"$((from + 1))" "$log" | grep -aqE "$pattern"; then return 0; fi
        if ! kill -0 "$pid" 2>/dev/null; then return 1; fi
        sleep 0.1
    done
    return 1
}
