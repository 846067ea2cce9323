#!/usr/bin/env python3
"""An IMAP server over implicit TLS that misbehaves in one chosen way, for measuring
what a misbehaving server costs the whole program.

Usage: hostile_imap_server.py CASE PORT_FILE CERT KEY
Listens on 127.0.0.1 at a free port, writes the port to PORT_FILE, and serves
connections until killed. Cases:
  endless-line     SELECT is answered by one line that never ends
  untagged-flood   SELECT is answered by 60 MB of small untagged responses
  big-messages     a mailbox of ten messages of just over 50 MB each
  huge-no          SELECT is refused with a 20 MB text
  near-limit       a mailbox of ten messages of 45 MB each, within the body limit: not
                   hostile, but what the largest ordinary mailbox costs
"""

import re
import socket
import ssl
import sys
import threading

MB = 1024 * 1024
CHUNK = MB


LINE = b"A" * 78 + b"\r\n"


def body_of(case):
    megabytes = 45 if case == "near-limit" else 50
    return LINE * (megabytes * MB // len(LINE) + 1)


def big_message(number, body):
    header = (
        "From: sender@bench.test\r\n"
        f"Subject: Big message {number}\r\n"
        f"Message-ID: <big-{number}@bench.test>\r\n"
        "Date: Mon, 01 Jan 2024 00:00:00 +0000\r\n"
        "Content-Type: text/plain\r\n\r\n"
    ).encode()
    return header + body


class Session:
    def __init__(self, case, connection):
        self.case = case
        self.connection = connection
        self.messages = {}
        self.body = body_of(case)

    def send(self, data):
        if isinstance(data, str):
            data = data.encode()
        for start in range(0, len(data), CHUNK):
            self.connection.sendall(data[start:start + CHUNK])

    def message(self, uid):
        if uid not in self.messages:
            self.messages[uid] = big_message(uid, self.body)
        return self.messages[uid]

    def serve(self):
        self.send("* OK hostile server ready\r\n")
        pending = b""
        while True:
            while b"\r\n" not in pending:
                data = self.connection.recv(65536)
                if not data:
                    return
                pending += data
            line, pending = pending.split(b"\r\n", 1)
            tag, _, command = line.decode(errors="replace").partition(" ")
            if not self.answer(tag, command):
                return

    def answer(self, tag, command):
        verb = command.split(" ", 1)[0].upper()
        if verb == "LOGIN":
            self.send(f"{tag} OK logged in\r\n")
        elif verb == "LIST":
            self.send(f'* LIST () "/" INBOX\r\n{tag} OK listed\r\n')
        elif verb == "SELECT":
            self.select(tag)
        elif command.startswith("UID SEARCH"):
            self.send("* SEARCH " + " ".join(str(uid) for uid in range(1, 11)) + f"\r\n{tag} OK\r\n")
        elif command.startswith("UID FETCH"):
            self.fetch(tag, command)
        elif verb == "LOGOUT":
            self.send(f"* BYE\r\n{tag} OK\r\n")
            return False
        else:
            self.send(f"{tag} BAD unknown command\r\n")
        return True

    def select(self, tag):
        if self.case == "endless-line":
            self.send("* OK ")
            while True:
                self.send(b"x" * CHUNK)
        elif self.case == "untagged-flood":
            small = b"* 1 EXISTS\r\n* OK [UNSEEN 1] still here\r\n* FLAGS (\\Seen \\Flagged)\r\n"
            batch = small * (CHUNK // len(small))
            for _ in range(60):
                self.send(batch)
            self.send(f"{tag} OK selected\r\n")
        elif self.case == "huge-no":
            self.send(f"{tag} NO " + "N" * (20 * MB) + "\r\n")
        else:
            self.send(f"* 10 EXISTS\r\n* OK [UIDVALIDITY 7] ok\r\n{tag} OK [READ-WRITE] selected\r\n")

    def fetch(self, tag, command):
        match = re.match(r"UID FETCH ([0-9,]+) \((.*)\)$", command)
        uids = [int(uid) for uid in match.group(1).split(",")] if match else []
        items = match.group(2) if match else ""
        for sequence, uid in enumerate(uids, start=1):
            message = self.message(uid)
            if items == "UID RFC822.SIZE":
                self.send(f"* {sequence} FETCH (UID {uid} RFC822.SIZE {len(message)})\r\n")
                continue
            partial = re.search(r"BODY\.PEEK\[\]<0\.([0-9]+)>", items)
            body = message[: int(partial.group(1))] if partial else message
            section = "BODY[]<0>" if partial else "BODY[]"
            self.send(f"* {sequence} FETCH (UID {uid} FLAGS () RFC822.SIZE {len(message)} {section} {{{len(body)}}}\r\n")
            self.send(body)
            self.send(")\r\n")
        self.send(f"{tag} OK fetched\r\n")


def main():
    case, port_file, certificate, key = sys.argv[1:5]
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate, key)
    listener = socket.create_server(("127.0.0.1", 0))
    with open(port_file, "w") as out:
        out.write(str(listener.getsockname()[1]))

    def serve(raw):
        try:
            with context.wrap_socket(raw, server_side=True) as connection:
                Session(case, connection).serve()
        except (OSError, ssl.SSLError):
            pass  # the client gave up on us, as it should

    while True:
        raw, _ = listener.accept()
        threading.Thread(target=serve, args=(raw,), daemon=True).start()


if __name__ == "__main__":
    main()
