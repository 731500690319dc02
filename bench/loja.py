"""The shop row of scripts/bench: PCS processes installing the same package at once through one
shop uplink (bench/enlace.py: one bandwidth shared by every connection, a round trip of delay),
without and then with a shop cache on the local disk. Measures the package's requests at the
service (each a whole copy: nothing drops, nothing resumes) and the time until the last PC has
installed, against the floor of one copy over the uplink."""

import hashlib
import json
import os
import shutil
import subprocess
import sys
import time
import zipfile

PCS = 10
MIB = 1024 * 1024
# 50 MiB at 2 Mbit/s is 210 s a copy: without the cache ten copies would take 35 minutes. A
# package a tenth of that keeps the ratios (both sides scale with its size) in a few minutes.
PACOTE_MIB = 5
NOME = "Tervalo-1.2.zip"


def criar_pacote(pasta):
    """A package of incompressible bytes, so no layer can make it smaller."""
    pasta.mkdir(parents=True, exist_ok=True)
    pacote = pasta / NOME
    if not pacote.exists():
        with zipfile.ZipFile(str(pacote) + ".tmp", "w", zipfile.ZIP_STORED) as arquivo:
            arquivo.writestr("Tervalo.exe", os.urandom(PACOTE_MIB * MIB))
        os.rename(str(pacote) + ".tmp", pacote)
    (pasta / "releases.json").write_text("[]")
    return pacote


def escrever_catalogo(pasta, url, pacote):
    pasta.mkdir(parents=True, exist_ok=True)
    digest = hashlib.sha256(pacote.read_bytes()).hexdigest()
    (pasta / "releases.json").write_text(json.dumps([{
        "tag_name": "v1.2", "body": "", "assets": [{
            "name": NOME, "browser_download_url": url, "size": pacote.stat().st_size,
            "digest": "sha256:" + digest}]}]))


def instalar_em_todos(cli, api, raiz, cache):
    """PCS `korvane-cli install` started together, each with its own folder and TEMP; the time
    until the last has ended, and whether every one installed the package."""
    shutil.rmtree(raiz, ignore_errors=True)
    processos = []
    inicio = time.perf_counter()
    for pc in range(PCS):
        pasta = raiz / f"pc{pc}"
        (pasta / "temp").mkdir(parents=True)
        # enlace.py sends the connections' bytes first come, first served, so with ten
        # downloads at once a PC may wait past the default 60 s for its first byte.
        ambiente = dict(os.environ, TEMP=str(pasta / "temp"), XDG_STATE_HOME=str(pasta / "estado"),
                        KORVANE_HTTP_TIMEOUT_MS="600000")
        ambiente.pop("KORVANE_CACHE_DA_LOJA", None)
        if cache:
            ambiente["KORVANE_CACHE_DA_LOJA"] = str(cache)
        with open(pasta / "stderr.txt", "w") as erros:
            processos.append(subprocess.Popen(
                [cli, "install", "--mode", "sistema", "--folder", str(pasta / "Tervalo"),
                 "--api-url", api], env=ambiente, stdout=subprocess.DEVNULL, stderr=erros))
    codigos = [processo.wait() for processo in processos]
    duracao = time.perf_counter() - inicio
    tamanho = PACOTE_MIB * MIB
    instalados = 0
    for pc, codigo in enumerate(codigos):
        exe = raiz / f"pc{pc}" / "Tervalo" / "Tervalo.exe"
        if codigo == 0 and exe.exists() and exe.stat().st_size == tamanho:
            instalados += 1
        else:
            erros = (raiz / f"pc{pc}" / "stderr.txt").read_text().strip().splitlines()
            print(f"scripts/bench: pc{pc} exited {codigo}: {erros[-1] if erros else ''}",
                  file=sys.stderr)
    return duracao, instalados


def medir(build, base, cli, pacote, Servico, Enlace, rtt_ms, mbit, cache):
    """One side of the row on links of its own, so no byte of the other side is still queued
    on them. The package and the list each cross one: the list is a few KB."""
    lado = base / ("com-cache" if cache else "sem-cache")
    shutil.rmtree(lado, ignore_errors=True)
    for pasta in ("enlace-arquivos", "enlace-lista"):
        (lado / pasta).mkdir(parents=True)
    if cache:
        shutil.rmtree(cache, ignore_errors=True)
        cache.mkdir()
    with Servico(build, base / "arquivos") as arquivos, \
            Enlace(arquivos.api, rtt_ms, mbit, lado / "enlace-arquivos") as subida:
        escrever_catalogo(lado / "catalogo", f"{subida.url}/{NOME}", pacote)
        with Servico(build, lado / "catalogo") as lista, \
                Enlace(lista.api, rtt_ms, mbit, lado / "enlace-lista") as enlace_lista:
            duracao, instalados = instalar_em_todos(cli, enlace_lista.url, lado / "pcs", cache)
            return duracao, subida.pedidos(), instalados


def bench_loja(build, scratch, tabela, log, Servico, Enlace, rtt_ms=300, mbit=2):
    cli = str(build / "tools/korvane-cli/korvane-cli")
    base = scratch / "loja"
    pacote = criar_pacote(base / "arquivos")
    link = f"{rtt_ms:g} ms, {mbit:g} Mbit/s"
    medidas = {}
    for com_cache in (False, True):
        medidas[com_cache] = medir(build, base, cli, pacote, Servico, Enlace, rtt_ms, mbit,
                                   base / "cache" if com_cache else None)
        duracao, pedidos, instalados = medidas[com_cache]
        log(f"loja {'with' if com_cache else 'without'} the cache: {duracao:.1f} s, "
            f"{pedidos} requests of the package, {instalados} installed")
    copia = pacote.stat().st_size * 8 / (mbit * 1e6)
    sem, com = medidas[False], medidas[True]
    tabela.linha(f"11. shop ({PCS} PCs, {link}, {PACOTE_MIB} MiB package): copies of the "
                 "package from the service, with the shop cache vs without",
                 "%d" % com[1], "%d" % sem[1], "%.2f× one copy" % com[1], "≤ 1.05× one copy",
                 com[1] <= 1.05)
    tabela.linha("   time until the last PC has installed, with the cache vs without",
                 "%.1f s" % com[0], "%.1f s" % sem[0], "%.2f×" % (com[0] / sem[0]), "≤ 0.15×",
                 com[0] / sem[0] <= 0.15)
    tabela.linha("   the same against the floor: one copy over the uplink",
                 "%.1f s" % com[0], "%.1f s" % copia, "%.2f×" % (com[0] / copia), "", None)
    tabela.linha("   PCs installed and verified, with the cache / without",
                 "%d/%d" % (com[2], PCS), "%d/%d" % (sem[2], PCS), "", "all",
                 com[2] == PCS and sem[2] == PCS)
