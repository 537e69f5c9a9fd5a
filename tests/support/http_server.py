#!/usr/bin/env python3
"""A web server for tests, on 127.0.0.1 only: serves a folder, and misbehaves on request.

Usage: http_server.py ROOT REQUEST_LOG
Prints "port N" once listening. Every request's path is appended to REQUEST_LOG, one a line.

Paths under /fault/ misbehave:
  /fault/status/N          answers HTTP status N
  /fault/stall/S           sends its headers, then nothing for S seconds
  /fault/halt/S            sends its headers and part of its body, then nothing for S seconds
  /fault/short             promises 1000 bytes, sends 10 and closes
  /fault/large/N           streams N bytes with no length announced
  /fault/announce/N        announces N bytes in its headers, sends none
  /fault/loop              redirects to itself
  /fault/redirect?to=PATH  redirects to PATH
  /fault/html              an HTML page where a JSON one was expected
"""
import http.server
import os
import sys
import threading
import time
import urllib.parse


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def record(self):
        with self.server.log_lock, open(self.server.request_log, "a") as log:
            log.write(self.path + "\n")

    def send_body(self, status, body, content_type="application/octet-stream"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        self.record()
        url = urllib.parse.urlsplit(self.path)
        parts = url.path.strip("/").split("/")
        if parts[0] != "fault":
            return super().do_GET()
        kind = parts[1] if len(parts) > 1 else ""
        argument = parts[2] if len(parts) > 2 else "0"
        if kind == "status":
            self.send_body(int(argument), b"fault\n", "text/plain")
        elif kind == "stall":
            self.send_response(200)
            self.send_header("Content-Length", "100")
            self.end_headers()
            self.wfile.flush()
            time.sleep(float(argument))
            self.close_connection = True
        elif kind == "halt":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"0123456789")
            self.wfile.flush()
            time.sleep(float(argument))
            self.close_connection = True
        elif kind == "short":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"0123456789")
            self.close_connection = True
        elif kind == "large":
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            left = int(argument)
            chunk = b"x" * 65536
            try:
                while left > 0:
                    self.wfile.write(chunk[: min(left, len(chunk))])
                    left -= len(chunk)
            except (BrokenPipeError, ConnectionResetError):
                pass
            self.close_connection = True
        elif kind == "announce":
            self.send_response(200)
            self.send_header("Content-Length", argument)
            self.end_headers()
            self.close_connection = True
        elif kind == "loop":
            self.send_response(302)
            self.send_header("Location", "/fault/loop")
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif kind == "redirect":
            target = urllib.parse.parse_qs(url.query).get("to", ["/"])[0]
            self.send_response(302)
            self.send_header("Location", target)
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif kind == "html":
            self.send_body(200, b"<!DOCTYPE html><html><body>Not here</body></html>\n", "text/html")
        else:
            self.send_body(400, b"unknown fault\n", "text/plain")


def main():
    root, request_log = sys.argv[1], sys.argv[2]
    handler = lambda *args, **kwargs: Handler(*args, directory=root, **kwargs)
    http.server.ThreadingHTTPServer.request_queue_size = 64
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    server.request_log = request_log
    server.log_lock = threading.Lock()
    print("port", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
