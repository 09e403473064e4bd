"""The central system's FTP server for the soak: the test server of platform/testing on a slow line, telling
what it does.

Takes the same arguments as platform/testing/ftp_server.py, and:
  --upload-rate N    bytes a second it takes in (0: no limit), so that a transfer lasts long enough to be killed
  --download-rate N  bytes a second it sends out in a download (listings go at full speed)
  --events FILE      appends a line "<unix time> <command> <name>" for every STOR, RETR, RNFR, RNTO and DELE it
                     is asked for, and "<unix time> <command>-done <name>" once a transfer has ended (completed or
                     not), so that the soak knows when a download runs
"""
import argparse
import logging
import os
import sys
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "platform", "testing"))
from ftp_server import exit_when_parent_leaves  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--upload-rate", type=int, default=0)
    parser.add_argument("--download-rate", type=int, default=0)
    parser.add_argument("--events", default="")
    args = parser.parse_args()

    logging.basicConfig(level=logging.WARNING, stream=sys.stderr)
    events = open(args.events, "a", buffering=1) if args.events else None

    def event(command, path):
        if events:
            name = os.path.basename(path) if path else ""
            events.write("%.3f %s %s\n" % (time.time(), command, name.replace("\n", "?")))

    def noting(command, base):
        def handler(self, path, *rest):
            event(command, path)
            return base(self, path, *rest)
        return handler

    class SlowDtpHandler(ThrottledDTPHandler):
        read_limit = args.upload_rate

        def __init__(self, sock, cmd_channel):
            super().__init__(sock, cmd_channel)
            # Small writes, so that the limit bites within a file of a few hundred bytes.
            if args.download_rate:
                self.ac_out_buffer_size = min(self.ac_out_buffer_size, args.download_rate)

        @property
        def write_limit(self):
            return self.cmd_channel.download_limit

    def listing(base):
        def handler(self, *rest):
            self.download_limit = 0
            return base(self, *rest)
        return handler

    def download(self, path, *rest):
        self.download_limit = args.download_rate
        event("RETR", path)
        return FTPHandler.ftp_RETR(self, path, *rest)

    handler = type("SlowFtpHandler", (FTPHandler,), {
        "dtp_handler": SlowDtpHandler,
        "download_limit": 0,
        "banner": "central system FTP server ready",
        "auth_failed_timeout": 0,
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
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    handler.authorizer = authorizer

    server = FTPServer(("127.0.0.1", args.port), handler)
    print(server.address[1], flush=True)
    devnull = os.open(os.devnull, os.O_WRONLY)
    os.dup2(devnull, sys.stdout.fileno())

    threading.Thread(target=exit_when_parent_leaves, daemon=True).start()
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    main()
