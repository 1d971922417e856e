#!/usr/bin/env python3
"""The manual page and --help list the same commands, options and exit codes, each with the
same description. Usage: manuale_e_aiuto.py VELARCO MANUAL.1"""
import os
import re
import subprocess
import sys

velarco, pagina = sys.argv[1], sys.argv[2]
# English, as the manual page is written.
ambiente = {k: v for k, v in os.environ.items() if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES")}
ambiente.update(LANG="C.UTF-8", QT_QPA_PLATFORM="offscreen")
aiuto = subprocess.run([velarco, "--help"], env=ambiente, capture_output=True, text=True,
                       check=True, timeout=60).stdout

# --help: the tables follow a heading ("Commands:"), rows of a name and a description.
tabelle_aiuto = []
for riga in aiuto.splitlines():
    if re.fullmatch(r"\S.*:", riga):
        tabelle_aiuto.append([])
    elif tabelle_aiuto and (m := re.fullmatch(r"  (\S.*?)   +(\S.*)", riga)):
        tabelle_aiuto[-1].append((m.group(1), m.group(2)))
tabelle_aiuto = [t for t in tabelle_aiuto if t]


def testo(roff):
    return roff.replace("\\-", "-").replace("\\e", "\\").removeprefix("\\&")


# The manual page: .TP entries under each section.
sezioni = {}
sinossi = []
nome = None
righe = open(pagina, encoding="utf-8").read().splitlines()
for i, riga in enumerate(righe):
    if riga.startswith(".SH "):
        nome = riga[4:]
        sezioni.setdefault(nome, [])
    elif riga == ".TP" and righe[i + 1].startswith(".B "):
        sezioni[nome].append((testo(righe[i + 1][3:]), testo(righe[i + 2])))
    elif nome == "SYNOPSIS" and riga.startswith(".B "):
        sinossi.append(testo(riga[3:]))

attese = {"COMMANDS": 0, "OPTIONS": 1, "EXIT STATUS": 2}
errori = []
if len(tabelle_aiuto) != len(attese):
    errori.append(f"--help has {len(tabelle_aiuto)} tables, expected {len(attese)}")
else:
    for nome, indice in attese.items():
        if sezioni.get(nome) != tabelle_aiuto[indice]:
            errori.append(f"{nome}:\n  manual: {sezioni.get(nome)}\n  --help: {tabelle_aiuto[indice]}")
uso = [r.strip() for r in aiuto.splitlines() if r.startswith("  velarco ")]
if sinossi != uso:
    errori.append(f"SYNOPSIS: {sinossi} against {uso}")
print("\n".join(errori))
sys.exit(1 if errori else 0)
