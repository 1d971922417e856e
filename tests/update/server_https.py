#!/usr/bin/env python3
"""The update server of the HTTPS tests: serves the files of DIR over TLS on 127.0.0.1, and a
few misbehaving paths. Writes the port it listens on to DIR/porta once it accepts.

    server_https.py DIR CERT KEY

/stato/N answers status N; /verso-http redirects to plain http; /tronco declares more bytes than
it sends and closes; /muto accepts and never answers."""

import http.server
import os
import socketserver
import ssl
import sys
import threading
import time

cartella, certificato, chiave = sys.argv[1:4]


class Gestore(http.server.BaseHTTPRequestHandler):
    def log_message(self, *argomenti):
        pass

    def do_GET(self):
        percorso = self.path.split("?")[0]
        if percorso.startswith("/stato/"):
            self.send_response(int(percorso[len("/stato/"):]))
            self.send_header("Content-Length", "2")
            self.end_headers()
            self.wfile.write(b"no")
        elif percorso == "/verso-http":
            self.send_response(302)
            self.send_header("Location", "http://127.0.0.1:9/velarco.tar.xz")
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif percorso == "/tronco":
            self.send_response(200)
            self.send_header("Content-Length", "100000")
            self.end_headers()
            self.wfile.write(b"x" * 50000)
            self.wfile.flush()
            self.close_connection = True
        elif percorso == "/muto":
            time.sleep(3600)
        else:
            file = os.path.join(cartella, percorso.lstrip("/"))
            if not os.path.isfile(file):
                self.send_response(404)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            self.send_response(200)
            self.send_header("Content-Length", str(os.path.getsize(file)))
            self.end_headers()
            with open(file, "rb") as ingresso:
                while blocco := ingresso.read(1 << 20):
                    self.wfile.write(blocco)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


server = Server(("127.0.0.1", 0), Gestore)
contesto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
contesto.load_cert_chain(certificato, chiave)
server.socket = contesto.wrap_socket(server.socket, server_side=True)
with open(os.path.join(cartella, "porta.tmp"), "w") as uscita:
    uscita.write(str(server.server_address[1]))
os.rename(os.path.join(cartella, "porta.tmp"), os.path.join(cartella, "porta"))
# Ends with the test program that started it.
threading.Thread(target=lambda: (sys.stdin.read(), os._exit(0)), daemon=True).start()
server.serve_forever()
