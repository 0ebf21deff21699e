#!/usr/bin/python3
"""FTP server for the tests: 127.0.0.1, a free port, one user.

Usage: ftpserver.py ROOT USER PASSWORD [--readonly]
Prints "PORT <n>" on standard output when it listens; received commands
are logged on standard error.
"""
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    root, user, password = sys.argv[1:4]
    perm = "elr" if "--readonly" in sys.argv[4:] else "elradfmwMT"
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm=perm)
    handler = FTPHandler
    handler.authorizer = authorizer
    # The default delays a refused login by 3 s.
    handler.auth_failed_timeout = 0
    handler.passive_ports = None
    logging.basicConfig(stream=sys.stderr, level=logging.DEBUG, format="%(message)s")
    server = FTPServer(("127.0.0.1", 0), handler)
    print("PORT %d" % server.address[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    main()
