"""The central system's FTP server for the soak: the test server of platform/testing on a slow line, telling
what it does.

Takes the arguments of platform/testing/ftp_server.py, and:
  --upload-rate N    bytes a second it takes in (0: no limit), so that a transfer lasts long enough to be killed
  --download-rate N  bytes a second it sends out in a download (listings go at full speed)
  --events FILE      appends a line "<unix time> <command> <name>" for every STOR, RETR, RNFR, RNTO and DELE it
                     is asked for, and "<unix time> <command>-done <name>" once a transfer has ended (completed or
                     not), so that the soak knows when a download runs
"""
import argparse
import os
import sys
import time

from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "platform", "testing"))
import ftp_server  # noqa: E402


def slow_handler(upload_rate, download_rate, events):
    def event(command, path):
        if events:
            name = os.path.basename(path) if path else ""
            events.write("%.3f %s %s\n" % (time.time(), command, name.replace("\n", "?")))

    def noting(command, base):
        def handler(self, path, *rest):
            event(command, path)
            return base(self, path, *rest)
        return handler

    def listing(base):
        def handler(self, *rest):
            self.download_limit = 0
            return base(self, *rest)
        return handler

    def download(self, path, *rest):
        self.download_limit = download_rate
        event("RETR", path)
        return FTPHandler.ftp_RETR(self, path, *rest)

    class SlowDtpHandler(ThrottledDTPHandler):
        read_limit = upload_rate

        def __init__(self, sock, cmd_channel):
            super().__init__(sock, cmd_channel)
            # Small writes, so that the limit bites within a file of a few hundred bytes.
            if download_rate:
                self.ac_out_buffer_size = min(self.ac_out_buffer_size, download_rate)

        @property
        def write_limit(self):
            return self.cmd_channel.download_limit

    return type("SlowFtpHandler", (FTPHandler,), {
        "dtp_handler": SlowDtpHandler,
        "download_limit": 0,
        "ftp_STOR": noting("STOR", FTPHandler.ftp_STOR),
        "ftp_RETR": download,
        "ftp_LIST": listing(FTPHandler.ftp_LIST),
        "ftp_NLST": listing(FTPHandler.ftp_NLST),
        "ftp_MLSD": listing(FTPHandler.ftp_MLSD),
        "ftp_RNFR": noting("RNFR", FTPHandler.ftp_RNFR),
        "ftp_RNTO": noting("RNTO", FTPHandler.ftp_RNTO),
        "ftp_DELE": noting("DELE", FTPHandler.ftp_DELE),
        "on_file_sent": lambda self, path: event("RETR-done", path),
        "on_incomplete_file_sent": lambda self, path: event("RETR-done", path),
        "on_file_received": lambda self, path: event("STOR-done", path),
        "on_incomplete_file_received": lambda self, path: event("STOR-done", path),
    })


def main():
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--upload-rate", type=int, default=0)
    parser.add_argument("--download-rate", type=int, default=0)
    parser.add_argument("--events", default="")
    args, rest = parser.parse_known_args()
    events = open(args.events, "a", buffering=1) if args.events else None
    # The test server builds its handler on the FTPHandler of its module: here, the slow one.
    ftp_server.FTPHandler = slow_handler(args.upload_rate, args.download_rate, events)
    sys.argv = [sys.argv[0]] + rest
    ftp_server.main()


if __name__ == "__main__":
    main()
