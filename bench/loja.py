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
        ambiente = dict(os.environ, TEMP=str(pasta / "temp"), XDG_STATE_HOME=str(pasta / "estado"))
        ambiente.pop("KORVANE_CACHE_DA_LOJA", None)
        if cache:
            ambiente["KORVANE_CACHE_DA_LOJA"] = str(cache)
        processos.append(subprocess.Popen(
            [cli, "install", "--mode", "sistema", "--folder", str(pasta / "Tervalo"),
             "--api-url", api], env=ambiente, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL))
    codigos = [processo.wait() for processo in processos]
    duracao = time.perf_counter() - inicio
    tamanho = PACOTE_MIB * MIB
    instalados = sum(1 for pc in range(PCS) if codigos[pc] == 0 and
                     (raiz / f"pc{pc}" / "Tervalo" / "Tervalo.exe").stat().st_size == tamanho)
    return duracao, instalados


def bench_loja(build, scratch, tabela, log, Servico, Enlace, rtt_ms=300, mbit=2):
    cli = str(build / "tools/korvane-cli/korvane-cli")
    base = scratch / "loja"
    pacote = criar_pacote(base / "arquivos")
    for pasta in ("enlace-arquivos", "enlace-lista"):
        (base / pasta).mkdir(parents=True, exist_ok=True)
    link = f"{rtt_ms:g} ms, {mbit:g} Mbit/s"
    medidas = {}
    # The package and the list each cross a link of their own: the list is a few KB.
    with Servico(build, base / "arquivos") as arquivos, \
            Enlace(arquivos.api, rtt_ms, mbit, base / "enlace-arquivos") as subida:
        escrever_catalogo(base / "catalogo", f"{subida.url}/{NOME}", pacote)
        with Servico(build, base / "catalogo") as lista, \
                Enlace(lista.api, rtt_ms, mbit, base / "enlace-lista") as enlace_lista:
            for com_cache in (False, True):
                cache = base / "cache" if com_cache else None
                if cache:
                    shutil.rmtree(cache, ignore_errors=True)
                    cache.mkdir()
                antes = subida.pedidos()
                duracao, instalados = instalar_em_todos(cli, enlace_lista.url, base / "pcs",
                                                        cache)
                medidas[com_cache] = (duracao, subida.pedidos() - antes, instalados)
                log(f"loja {'with' if com_cache else 'without'} the cache: {duracao:.1f} s, "
                    f"{medidas[com_cache][1]} requests of the package, {instalados} installed")
    copia = pacote.stat().st_size * 8 / (mbit * 1e6)
    sem, com = medidas[False], medidas[True]
    tabela.linha(f"8. shop ({PCS} PCs, {link}, {PACOTE_MIB} MiB package): copies of the "
                 "package from the service, with the shop cache vs without",
                 "%d" % com[1], "%d" % sem[1], "%.2f×" % (com[1] / 1), "≤ 1.05× one copy",
                 com[1] <= 1.05)
    tabela.linha("   time until the last PC has installed, with the cache vs without",
                 "%.1f s" % com[0], "%.1f s" % sem[0], "%.2f×" % (com[0] / sem[0]), "≤ 0.15×",
                 com[0] / sem[0] <= 0.15)
    tabela.linha("   the same against the floor: one copy over the uplink",
                 "%.1f s" % com[0], "%.1f s" % copia, "%.2f×" % (com[0] / copia), "", None)
    tabela.linha("   PCs installed and verified, with the cache / without",
                 "%d/%d" % (com[2], PCS), "%d/%d" % (sem[2], PCS), "", "all",
                 com[2] == PCS and sem[2] == PCS)
