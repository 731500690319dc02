#!/usr/bin/env python3
"""The parsing peer: json.loads of each page's bytes plus a loop building the records the
catalogue keeps (tag, mode, body; per file: name, address, size, digest). Prints the same JSON
line as bench_leitura."""

import json
import sys
import time

MODOS = (("instaladores", "amInstaladores"), ("drivers", "amDrivers"), ("add-ons", "amAddons"),
         ("addons", "amAddons"), ("addon", "amAddons"), ("comandas", "amComandas"))


def modo(tag):
    minuscula = tag.lower()
    for prefixo, nome in MODOS:
        if minuscula.startswith(prefixo):
            return nome
    return "amSistema"


def ler_pagina(dados, catalogo):
    for release in json.loads(dados):
        tag = release["tag_name"]
        if tag.lower().startswith("manager."):
            continue
        catalogo.append({
            "tag": tag,
            "mode": modo(tag),
            "body": release.get("body") or "",
            "assets": [{"name": a["name"], "url": a["browser_download_url"], "size": a["size"],
                        "digest": a.get("digest") or ""} for a in release["assets"]],
        })


def main():
    passadas = int(sys.argv[1])
    paginas = [open(caminho, "rb").read() for caminho in sys.argv[2:]]
    segundos = []
    catalogo = []
    for _ in range(passadas):
        inicio = time.process_time()
        catalogo = []
        for pagina in paginas:
            ler_pagina(pagina, catalogo)
        segundos.append(time.process_time() - inicio)
    print(json.dumps({"bytes": sum(map(len, paginas)), "releases": len(catalogo),
                      "segundos": segundos}))


if __name__ == "__main__":
    main()
