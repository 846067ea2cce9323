#!/usr/bin/python3
"""A loopback SMTP submission server for the integration tests (Debian's python3-aiosmtpd).

Listens on 127.0.0.1 only, on the ports it is given:
  --implicit-tls PORT   TLS from the first byte
  --starttls PORT       in the clear, STARTTLS required before AUTH
  --cleartext PORT      in the clear, never offering STARTTLS
  --token-only PORT     TLS from the first byte, offering XOAUTH2 alone
Every port but the cleartext one requires AUTH (PLAIN, LOGIN or XOAUTH2) before MAIL.

Each session that says NOOP adds a line to OUT/sessions.jsonl before the reply
(port, TLS version, authenticated user, mechanism); each accepted message is saved as
OUT/NNNNNN.eml (the DATA bytes, dots the client added taken off) and OUT/NNNNNN.json
(its envelope), the .json last, all before the reply.
Users whose name starts with "noop-refused" get 554 to NOOP. Recipients whose local
part starts with "reject" get 550 to RCPT; a message for one starting with "unwanted"
gets 554 once its content has come, and one for "stall…" no answer at all.

usage: smtp_sink.py OUT --certificate PEM --key PEM --users u:p,... --tokens token:user,...
       [--implicit-tls PORT] [--starttls PORT] [--cleartext PORT] [--token-only PORT]
"""
import argparse
import asyncio
import base64
import itertools
import json
import logging
import os
import signal
import ssl
import warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def pairs(text):
    return dict(pair.split(":", 1) for pair in text.split(",") if pair)


parser = argparse.ArgumentParser()
parser.add_argument("out")
parser.add_argument("--certificate", required=True)
parser.add_argument("--key", required=True)
parser.add_argument("--users", type=pairs, default={})
parser.add_argument("--tokens", type=pairs, default={})
for option in ("--implicit-tls", "--starttls", "--cleartext", "--token-only"):
    parser.add_argument(option, type=int)
options = parser.parse_args()

os.makedirs(options.out, exist_ok=True)
sequence = itertools.count(1)


def authenticator(server, session, envelope, mechanism, auth_data):
    accepted = (isinstance(auth_data, LoginPassword)
                and options.users.get(auth_data.login.decode()) == auth_data.password.decode())
    if accepted:
        session.mechanism = mechanism
    return AuthResult(success=accepted, handled=False, auth_data=auth_data if accepted else None)


def xoauth2_fields(initial_response):
    """user and token of "user=U^Aauth=Bearer T^A^A", or None."""
    try:
        fields = base64.b64decode(initial_response, validate=True).decode().split("\x01")
    except ValueError:
        return None
    if len(fields) < 2 or not fields[0].startswith("user=") or not fields[1].startswith("auth=Bearer "):
        return None
    return fields[0][len("user="):], fields[1][len("auth=Bearer "):]


class Sink:
    def __init__(self, port):
        self.port = port

    async def auth_XOAUTH2(self, server, args):
        fields = xoauth2_fields(args[1]) if len(args) == 2 else None
        if fields is None or options.tokens.get(fields[1]) != fields[0]:
            # As the big providers do: the reasons first, the refusal once they are acknowledged.
            await server.challenge_auth(json.dumps({"status": "401", "schemes": "bearer"}))
            return AuthResult(success=False, handled=False)
        server.session.mechanism = "XOAUTH2"
        return AuthResult(success=True, auth_data=LoginPassword(fields[0].encode(), fields[1].encode()))

    async def handle_NOOP(self, server, session, envelope, arg):
        user = session.auth_data.login.decode() if isinstance(session.auth_data, LoginPassword) else None
        tls = server.transport.get_extra_info("ssl_object")
        record = {"port": self.port, "tls": tls.version() if tls else None, "auth_user": user,
                  "mechanism": getattr(session, "mechanism", None)}
        with open(os.path.join(options.out, "sessions.jsonl"), "a") as log:
            log.write(json.dumps(record) + "\n")
        return "554 5.7.0 Not now (test)" if user and user.startswith("noop-refused") else "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("reject"):
            return "550 5.1.1 <%s>: Recipient address rejected (test)" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if any(address.startswith("stall") for address in envelope.rcpt_tos):
            await asyncio.Event().wait()
        if any(address.startswith("unwanted") for address in envelope.rcpt_tos):
            return "554 5.7.1 Message refused (test)"
        number = next(sequence)
        base = os.path.join(options.out, "%06d" % number)
        with open(base + ".eml", "wb") as message:
            message.write(envelope.original_content)
        user = session.auth_data.login.decode() if isinstance(session.auth_data, LoginPassword) else None
        meta = {"mail_from": envelope.mail_from, "rcpt_tos": envelope.rcpt_tos, "auth_user": user,
                "mechanism": getattr(session, "mechanism", None), "port": self.port,
                "size": len(envelope.original_content)}
        with open(base + ".json.tmp", "w") as envelope_file:
            json.dump(meta, envelope_file)
        os.rename(base + ".json.tmp", base + ".json")
        return "250 2.0.0 Ok: queued as %06d" % number


def tls_context():
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(options.certificate, options.key)
    return context


common = dict(hostname="127.0.0.1", server_hostname="localhost", authenticator=authenticator,
              auth_required=True, auth_require_tls=True, data_size_limit=32 << 20)
# aiosmtpd counts only STARTTLS as TLS: on an implicit-TLS port it would never offer
# AUTH unless told that TLS is not required (the whole session is TLS there).
implicit = {**common, "auth_require_tls": False, "ssl_context": tls_context()}
servers = []
if options.implicit_tls:
    servers.append(Controller(Sink(options.implicit_tls), port=options.implicit_tls, **implicit))
if options.starttls:
    servers.append(Controller(Sink(options.starttls), port=options.starttls, tls_context=tls_context(),
                              require_starttls=True, **common))
if options.cleartext:
    servers.append(Controller(Sink(options.cleartext), port=options.cleartext, **common))
if options.token_only:
    servers.append(Controller(Sink(options.token_only), port=options.token_only,
                              auth_exclude_mechanism=["PLAIN", "LOGIN"], **implicit))

warnings.filterwarnings("ignore")  # aiosmtpd's notes on its own configuration
logging.getLogger("mail.log").setLevel(logging.ERROR)
signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM, signal.SIGINT})  # the server threads inherit it
for server in servers:
    server.start()
print("smtp sink ready, pid %d" % os.getpid(), flush=True)
signal.sigwait({signal.SIGTERM, signal.SIGINT})
# Every message was written whole before its reply; stopping each server cleanly takes seconds.
os._exit(0)
