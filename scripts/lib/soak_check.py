"""Checks of scripts/soak: what the store's files must hold, what may lie on the server and in the export folder.

  soak_check.py reference FOLDER CODE FIRST LAST OUT
      The files an undisturbed run left in FOLDER, one per day FIRST..LAST (YYYYMMDD), stored in OUT as
      <day>.ref with the parts that differ from run to run (name, generation times, export folder) blanked.
  soak_check.py watch DATABASE SERVER CODE FIRST_DUE_FILE STOP_FILE VIOLATIONS
      Samples the recorded last day until STOP_FILE exists: every day from the first due day (read from
      FIRST_DUE_FILE) up to the recorded one must already lie on the server under its final name.
  soak_check.py final SOAK_FOLDER
      The closing checks; reads soak.env in SOAK_FOLDER. Prints the figures and every violation; exits 1 on any.
"""
import datetime
import hashlib
import os
import re
import subprocess
import sys
import time

SERVICE_LOCK = re.compile(r"^\.Kolvan_[A-Za-z0-9._%-]+\.lock$")
DATA_FILE = re.compile(r"^PSHD_(?P<code>.*)_HD0001_(?P<day>\d{8})_(?P<time>\d{6})(?:_Mag\d+)?\.DAT$")


def data_file(name, code):
    match = DATA_FILE.match(name)
    return match.group("day") if match and match.group("code") == code else None


def normalized(path):
    """The file's lines with the INFO fields that change from run to run blanked, or None when its INFO line
    does not describe this very file."""
    with open(path, "rb") as f:
        data = f.read()
    lines = data.split(b"\r\n")
    name = os.path.basename(path)
    day = data_file(name, DATA_FILE.match(name).group("code")) if DATA_FILE.match(name) else None
    out = []
    for line in lines:
        if line.startswith(b"INFO|"):
            fields = line.split(b"|")
            if len(fields) < 16:
                return None
            if fields[1] != name[:-4].encode() or day is None:
                return None
            if fields[3] != ("%s-%s-%s" % (day[:4], day[4:6], day[6:])).encode():
                return None
            for i in (1, 4, 5, 14):
                fields[i] = b""
            line = b"|".join(fields)
        out.append(line)
    return b"\r\n".join(out)


def sha(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def days(first, last):
    d = datetime.datetime.strptime(first, "%Y%m%d").date()
    end = datetime.datetime.strptime(last, "%Y%m%d").date()
    while d <= end:
        yield d.strftime("%Y%m%d")
        d += datetime.timedelta(days=1)


def reference(folder, code, first, last, out):
    os.makedirs(out, exist_ok=True)
    found = {}
    for name in sorted(os.listdir(folder)):
        day = data_file(name, code)
        if day:
            found[day] = os.path.join(folder, name)
    missing = [d for d in days(first, last) if d not in found]
    if missing:
        print("the undisturbed run left no file for " + ", ".join(missing))
        return 1
    for day in days(first, last):
        content = normalized(found[day])
        if content is None:
            print("the undisturbed run's file %s does not describe itself" % found[day])
            return 1
        with open(os.path.join(out, day + ".ref"), "wb") as f:
            f.write(content)
    return 0


def recorded_day(database):
    try:
        out = subprocess.run(
            ["psql", "-X", "-At", "--no-psqlrc", "--dbname=" + database, "-c",
             "select to_char(date '1899-12-30' + ParWartosc::integer, 'YYYYMMDD') from Konfig "
             "where ParGrupa = 'Kolvan' and ParNazwa = 'ParDataOstEksp'"],
            capture_output=True, text=True, timeout=10)
    except subprocess.TimeoutExpired:
        return None
    value = out.stdout.strip()
    return value if out.returncode == 0 and re.fullmatch(r"\d{8}", value) else None


def watch(database, server, code, first_due_file, stop_file, violations):
    reported = set()
    samples = 0
    while not os.path.exists(stop_file):
        recorded = recorded_day(database)
        try:
            with open(first_due_file) as f:
                first_due = f.read().strip()
        except OSError:
            first_due = None
        if recorded and first_due and first_due <= recorded:
            samples += 1
            on_server = {data_file(n, code) for n in os.listdir(server)}
            for day in days(first_due, recorded):
                if day not in on_server and (recorded, day) not in reported:
                    reported.add((recorded, day))
                    with open(violations, "a") as f:
                        f.write("recorded before upload: the last exported day was %s while no file of %s lay on "
                                "the server (%s)\n" % (recorded, day, time.strftime("%H:%M:%S")))
        time.sleep(0.2)
    with open(stop_file, "w") as f:
        f.write("%d\n" % samples)
    return 0


def read_env(folder):
    env = {}
    with open(os.path.join(folder, "soak.env")) as f:
        for line in f:
            key, _, value = line.rstrip("\n").partition("=")
            env[key] = value
    return env


def final(folder):
    env = read_env(folder)
    code = env["code"]
    server = env["server"]
    export = env["export"]
    refs = env["references"]
    yesterday = env["yesterday"]
    first_due = open(env["first_due_file"]).read().strip()
    violations = []
    notes = []

    def wrong_content(path):
        day = data_file(os.path.basename(path), code)
        ref = os.path.join(refs, day + ".ref")
        if not os.path.exists(ref):
            return "no reference for day %s" % day
        content = normalized(path)
        if content is None:
            return "%d bytes, its INFO line does not name this file and day" % os.path.getsize(path)
        with open(ref, "rb") as f:
            expected = f.read()
        if content != expected:
            return "%d bytes where the day holds %d" % (os.path.getsize(path), len(expected))
        return None

    foreign = {}
    with open(env["foreign_list"]) as f:
        for line in f:
            digest, path = line.rstrip("\n").split(" ", 1)
            foreign[path] = digest
    for path, digest in sorted(foreign.items()):
        if not os.path.isfile(path):
            violations.append("foreign file gone: %s" % path)
        elif sha(path) != digest:
            violations.append("foreign file changed: %s" % path)

    recorded = recorded_day(env["database"])
    if recorded != yesterday:
        violations.append("the recorded last day is %s, not yesterday %s" % (recorded, yesterday))

    # The server.
    server_days = {}
    remote_tmp = []
    for name in sorted(os.listdir(server)):
        path = os.path.join(server, name)
        if path in foreign:
            continue
        day = data_file(name, code)
        if day:
            problem = wrong_content(path)
            if problem:
                violations.append("wrong content on the server: %s (%s)" % (name, problem))
            else:
                server_days.setdefault(day, []).append(os.path.getmtime(path))
            continue
        if name.endswith(".tmp") and name.startswith("PSHD_%s_HD0001_" % code):
            remote_tmp.append(name)
            continue
        violations.append("stray file on the server: %s" % name)
    # A temporary file of a killed upload is cleaned before the next upload of that day's file.
    for name in remote_tmp:
        day = data_file(name.split(".DAT", 1)[0] + ".DAT", code)
        mtime = os.path.getmtime(os.path.join(server, name))
        later = [t for t in server_days.get(day, []) if t > mtime]
        if later or day is None:
            violations.append("stale temporary file on the server, its day was uploaded again after it: %s" % name)
        else:
            notes.append("temporary file of a killed upload left on the server: %s" % name)

    due = list(days(first_due, yesterday))
    for day in due:
        if day not in server_days:
            violations.append("due day %s never arrived on the server" % day)

    requested = {}
    with open(env["requests_list"]) as f:
        for line in f:
            dropped, day = line.split()
            requested[day] = min(float(dropped), requested.get(day, float("inf")))
    for day, dropped in sorted(requested.items()):
        if not any(t >= dropped for t in server_days.get(day, [])):
            violations.append("requested day %s never arrived on the server after its request" % day)
    request_name = code + "_braki.dvl"
    for where in (server, export):
        path = os.path.join(where, request_name)
        if os.path.exists(path):
            violations.append("a request is still waiting: %s" % path)

    # The export folder.
    unsent_copies = 0
    server_names = set(os.listdir(server))
    for name in sorted(os.listdir(export)):
        path = os.path.join(export, name)
        if path in foreign:
            continue
        day = data_file(name, code)
        if not day:
            # The service's lock, one per database, stays as a file by design.
            if not SERVICE_LOCK.match(name):
                violations.append("stray file in the export folder: %s" % name)
            continue
        problem = wrong_content(path)
        if problem:
            violations.append("wrong content in the export folder: %s (%s)" % (name, problem))
        if name not in server_names:
            if recorded is None or day > recorded:
                violations.append("built but unsent file of a day after the recorded one left: %s" % name)
            else:
                unsent_copies += 1

    # What a start found built but unsent, of a day after the recorded one, it removes.
    with open(env["must_vanish"]) as f:
        # A service started again within the same second builds the same name anew and may send it.
        left = sorted({line.strip() for line in f if line.strip() and os.path.exists(line.strip())
                       and os.path.basename(line.strip()) not in server_names})
    for path in left:
        violations.append("built but unsent file of a day after the recorded one survived a start: %s"
                          % os.path.basename(path))

    # Every file the log says was sent is on the server.
    sent = set()
    with open(env["log"], "rb") as f:
        for line in f:
            match = re.search(rb"\|Wys\xb3ano plik (.*?)\r?$", line)
            if match:
                sent.add(os.path.basename(match.group(1).decode("cp1250", "replace")))
    for name in sorted(sent - server_names):
        violations.append("logged as sent but not on the server: %s" % name)

    with open(env["violations"]) as f:
        violations += [line.rstrip("\n") for line in f if line.strip()]

    figures = [
        ("due days", len(due)),
        ("due days on the server", sum(1 for d in due if d in server_days)),
        ("requested days", len(requested)),
        ("requested days served", sum(1 for d, t in requested.items()
                                      if any(m >= t for m in server_days.get(d, [])))),
        ("files on the server", sum(len(v) for v in server_days.values())),
        ("days uploaded more than once", sum(1 for v in server_days.values() if len(v) > 1)),
        ("built but unsent copies of delivered days", unsent_copies),
        ("temporary files of killed uploads left", len(remote_tmp)),
        ("foreign files, untouched", sum(1 for p, d in foreign.items() if os.path.isfile(p) and sha(p) == d)),
        ("foreign files", len(foreign)),
        ("files logged as sent", len(sent)),
    ]
    for label, value in figures:
        print("  %-45s %d" % (label, value))
    for note in notes:
        print("  note: " + note)
    if violations:
        print("\nVIOLATIONS (%d):" % len(violations))
        for v in violations:
            print("  - " + v)
        return 1
    print("\nno violation")
    return 0


def main(argv):
    if len(argv) >= 2 and argv[1] == "reference" and len(argv) == 7:
        return reference(*argv[2:])
    if len(argv) >= 2 and argv[1] == "watch" and len(argv) == 8:
        return watch(*argv[2:])
    if len(argv) == 3 and argv[1] == "final":
        return final(argv[2])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
