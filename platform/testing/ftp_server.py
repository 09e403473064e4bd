"""An FTP server on 127.0.0.1 for tests, run by Debian's /usr/bin/python3 with python3-pyftpdlib.

Prints the port it listens on as the first line of its output, then serves one user with full rights on a root
folder until it is terminated, or until its standard input closes: the test process that started it holds the
other end, so a test that crashes leaves no server behind.
"""
import argparse
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def exit_when_parent_leaves():
    try:
        while sys.stdin.buffer.read(4096):
            pass
    finally:
        os._exit(0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--port", type=int, default=0)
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

    server = FTPServer(("127.0.0.1", args.port), handler)
    print(server.address[1], flush=True)
    # Nothing more goes to the pipe the port was read from; the reader may have closed it.
    devnull = os.open(os.devnull, os.O_WRONLY)
    os.dup2(devnull, sys.stdout.fileno())

    threading.Thread(target=exit_when_parent_leaves, daemon=True).start()
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    main()
