"""An FTP server on 127.0.0.1 for tests, run by Debian's /usr/bin/python3 with python3-pyftpdlib.

Prints the port it listens on as the first line of its output, then serves one user with full rights on a root
folder until it is terminated, or until its standard input closes: the test process that started it holds the
other end, so a test that crashes leaves no server behind.

With --fault it misbehaves the way a real server can:
  stall     a STOR or RETR is accepted ("150") and then nothing moves and no reply ever comes; the file named by
            --marker is created when that happens, so a test knows the transfer hangs
  truncate  an upload is answered "226 Transfer complete" but only its first --keep bytes are stored
"""
import argparse
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def exit_when_parent_leaves():
    try:
        while sys.stdin.buffer.read(4096):
            pass
    finally:
        os._exit(0)


class CappedFile:
    """A file open for writing that silently drops every byte past `keep`."""

    def __init__(self, file, keep):
        self._file = file
        self._left = keep

    def write(self, data):
        kept = data[:max(self._left, 0)]
        self._left -= len(kept)
        self._file.write(kept)
        return len(data)

    def __getattr__(self, name):
        return getattr(self._file, name)


def truncating_fs(keep):
    class TruncatingFS(AbstractedFS):
        def open(self, filename, mode):
            file = super().open(filename, mode)
            return CappedFile(file, keep) if "w" in mode or "a" in mode else file
    return TruncatingFS


def stalling_handler(base, marker):
    def hold(channel):
        # Neither reading nor writing, yet not taken for a dead channel and closed.
        if channel is not None:
            channel._initialized = True

    def stall(self, file, *args):
        # The command is accepted and then left hanging: no data is read or sent, no reply follows.
        self._stalled = True
        hold(self.data_channel)
        self.respond("150 File status okay. About to open data connection.")
        with open(marker, "w"):
            pass

    def on_dtp_connection(self):
        base._on_dtp_connection(self)
        if getattr(self, "_stalled", False):
            hold(self.data_channel)

    return type("StallingFtpHandler", (base,),
                {"ftp_STOR": stall, "ftp_RETR": stall, "_on_dtp_connection": on_dtp_connection})


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--fault", choices=["none", "stall", "truncate"], default="none")
    parser.add_argument("--marker", default="")
    parser.add_argument("--keep", type=int, default=0)
    args = parser.parse_args()

    # Only problems reach the test's output; pyftpdlib would log every command otherwise.
    logging.basicConfig(level=logging.WARNING, stream=sys.stderr)

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    handler = type("TestFtpHandler", (FTPHandler,), {})
    handler.authorizer = authorizer
    handler.banner = "test FTP server ready"
    # pyftpdlib answers a failed login after 3 s to slow down guessing; tests have no guesser to fear.
    handler.auth_failed_timeout = 0
    if args.fault == "stall":
        handler = stalling_handler(handler, args.marker)
    elif args.fault == "truncate":
        handler.abstracted_fs = truncating_fs(args.keep)

    server = FTPServer(("127.0.0.1", args.port), handler)
    print(server.address[1], flush=True)
    # Nothing more goes to the pipe the port was read from; the reader may have closed it.
    devnull = os.open(os.devnull, os.O_WRONLY)
    os.dup2(devnull, sys.stdout.fileno())

    threading.Thread(target=exit_when_parent_leaves, daemon=True).start()
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    main()
