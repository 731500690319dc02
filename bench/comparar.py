#!/usr/bin/env python3
"""Runs each benchmark against its peer in the same run, alternating which goes first, and
prints a Markdown table of medians and ratios. Never fails on a missed target: the table says
so. Usage: comparar.py BUILD SCRATCH [--vezes N] [--so NOME...] [--rtt-ms 150] [--mbit 10]
                   [--corte-mib 3]"""

import argparse
import filecmp
import json
import os
import platform
import resource
import shutil
import socket
import statistics
import subprocess
import sys
import time
from pathlib import Path

from loja import bench_loja

AQUI = Path(__file__).resolve().parent
MIB = 1024 * 1024
CAMINHO_DAS_RELEASES = "/repos/Lumetra/desktop-lumetra-releases/releases"


def log(texto):
    print("scripts/bench: " + texto, file=sys.stderr, flush=True)


def carga():
    return "%.2f" % os.getloadavg()[0]


def cpu_dos_filhos():
    uso = resource.getrusage(resource.RUSAGE_CHILDREN)
    return uso.ru_utime + uso.ru_stime


def cronometrar(comando, **opcoes):
    """Wall seconds of one process, from just before it starts until it has ended, and the
    processor seconds it used."""
    cpu = cpu_dos_filhos()
    inicio = time.perf_counter()
    subprocess.run(comando, stdout=opcoes.pop("stdout", subprocess.DEVNULL),
                   check=opcoes.pop("check", True), **opcoes)
    return time.perf_counter() - inicio, cpu_dos_filhos() - cpu


def alternar(vezes, nosso, par):
    """Runs nosso and par vezes times each, swapping which goes first every round."""
    nossos, pares = [], []
    for rodada in range(vezes):
        ordem = [(nosso, nossos), (par, pares)]
        if rodada % 2:
            ordem.reverse()
        for medir, lista in ordem:
            lista.append(medir())
    return nossos, pares


def porta_livre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Servico:
    """The demo release service for one catalogue folder, while the block lasts."""

    def __init__(self, build, catalogo, comprimir=True):
        self.processo = subprocess.Popen(
            [str(build / "tools/korvane-demo-server/korvane-demo-server")]
            + ([] if comprimir else ["--sem-compressao"]) + [str(catalogo)],
            stdout=subprocess.PIPE, text=True)
        self.api = self.processo.stdout.readline().strip()
        if not self.api:
            raise SystemExit("scripts/bench: the release service did not start")

    def __enter__(self):
        return self

    def __exit__(self, *erro):
        self.processo.terminate()
        self.processo.wait()


class Servicos:
    """The demo release service and nginx (sendfile) on loopback, stopped on exit. The service
    compresses when asked, as GitHub does; a second one never does, so that on loopback ours
    and plain curl receive the same bytes."""

    def __init__(self, build, scratch):
        self.lista = Servico(build, scratch / "catalogo")
        self.api = self.lista.api
        self.lista_simples = Servico(build, scratch / "catalogo", comprimir=False)
        self.api_simples = self.lista_simples.api
        self.processos = []

        pasta = scratch / "nginx"
        pasta.mkdir(exist_ok=True)
        porta = porta_livre()
        (pasta / "nginx.conf").write_text(f"""
user root;
worker_processes 1;
pid {pasta}/nginx.pid;
error_log {pasta}/error.log warn;
events {{ worker_connections 64; }}
http {{
    access_log off;
    sendfile on;
    tcp_nopush on;
    client_body_temp_path {pasta}/body;
    proxy_temp_path {pasta}/proxy;
    fastcgi_temp_path {pasta}/fastcgi;
    uwsgi_temp_path {pasta}/uwsgi;
    scgi_temp_path {pasta}/scgi;
    types {{ }}
    default_type application/octet-stream;
    server {{
        listen 127.0.0.1:{porta};
        root {scratch}/www;
    }}
}}
""")
        self.processos.append(subprocess.Popen(
            ["nginx", "-p", str(pasta), "-c", str(pasta / "nginx.conf"), "-g", "daemon off;"]))
        self.arquivos = f"http://127.0.0.1:{porta}"
        for _ in range(100):
            try:
                socket.create_connection(("127.0.0.1", porta), timeout=1).close()
                break
            except OSError:
                time.sleep(0.05)

    def parar(self):
        for processo in self.processos:
            processo.terminate()
            processo.wait()
        self.lista.__exit__()
        self.lista_simples.__exit__()


def criar_fixtures(build, scratch, linhas):
    """Only what the chosen rows read: the big files take minutes to write."""
    catalogo = scratch / "catalogo"
    if not (catalogo / "releases.json").exists():
        log("writing 1000 releases")
        subprocess.run([str(AQUI / "criar-releases"), str(catalogo), "1000"], check=True)
    pacote = scratch / "pacote.zip"
    if "zip" in linhas and not pacote.exists():
        log("writing the ZIP package (2000 files, 400 MiB)")
        subprocess.run([str(AQUI / "criar-pacote"), str(pacote) + ".tmp", "2000", "400"],
                       check=True)
        os.rename(str(pacote) + ".tmp", pacote)
    www = scratch / "www"
    www.mkdir(exist_ok=True)
    arquivos = (("arquivo-50m", 50, ("escritorio", "memoria", "corte")),
                ("arquivo-256m", 256, ("download",)), ("arquivo-1g", 1024, ("download",)))
    for nome, mib, usos in arquivos:
        if any(uso in linhas for uso in usos) and not (www / nome).exists():
            log(f"writing a {mib} MiB file")
            with open(www / nome, "wb") as saida:
                for _ in range(mib):
                    saida.write(os.urandom(MIB))


class Tabela:
    def __init__(self):
        self.linhas = []

    def linha(self, nome, nosso, par, razao, alvo, cumprido, razao_cpu=""):
        marca = "" if cumprido is None else ("yes" if cumprido else "**no**")
        self.linhas.append((nome, nosso, par, razao, razao_cpu, alvo, marca))

    def comparacao(self, nome, nossos, pares, alvo):
        """A row of wall-time medians whose target is a ratio of ours to the peer's."""
        n, p = mediana([w for w, _ in nossos]), mediana([w for w, _ in pares])
        cpu = mediana([c for _, c in nossos]) / max(mediana([c for _, c in pares]), 1e-9)
        self.linha(nome, ms(n), ms(p), "%.2f×" % (n / p), "≤ %.2f×" % alvo, n / p <= alvo,
                   "%.2f×" % cpu)
        return n, p

    def texto(self):
        cabecalho = ("benchmark", "ours (median)", "peer (median)", "ratio", "CPU ratio",
                     "target", "met")
        linhas = [cabecalho, ("---",) * len(cabecalho)] + self.linhas
        return "\n".join("| " + " | ".join(linha) + " |" for linha in linhas)


def ms(segundos):
    return "%.0f ms" % (segundos * 1000) if segundos < 10 else "%.1f s" % segundos


def mediana(lista):
    return statistics.median(lista)


def paginas(api):
    return [f"{api}{CAMINHO_DAS_RELEASES}?per_page=100&page={n}" for n in range(1, 11)]


def bench_listagem(build, servicos, vezes, tabela):
    cli = str(build / "tools/korvane-cli/korvane-cli")
    carga_antes = carga()
    nossos, pares = alternar(
        vezes,
        lambda: cronometrar([cli, "list", "--json", "--api-url", servicos.api_simples]),
        lambda: cronometrar(["curl", "-sSf"] + paginas(servicos.api_simples)))
    comprimidos, pares_comprimidos = alternar(
        vezes,
        lambda: cronometrar([cli, "list", "--json", "--api-url", servicos.api]),
        lambda: cronometrar(["curl", "-sSf", "--compressed"] + paginas(servicos.api)))
    ajuda = [cronometrar([cli, "--help"], stderr=subprocess.DEVNULL, check=False)[0]
             for _ in range(vezes)]
    tabela.comparacao(
        "2. `korvane-cli list --json`, 10 pages × 100 releases vs `curl` of the 10 pages "
        "(the service not compressing)", nossos, pares, 1.3)
    tabela.comparacao(
        "   the same, the service compressing (ours asks for it) vs `curl --compressed`",
        comprimidos, pares_comprimidos, 1.3)
    tabela.linha("   `korvane-cli --help` alone (process start)", ms(mediana(ajuda)), "", "", "",
                 None)
    log(f"listing: ours {sorted(nossos)} curl {sorted(pares)} load {carga_antes}→{carga()}")
    log(f"listing compressed: ours {sorted(comprimidos)} curl {sorted(pares_comprimidos)}")


def bench_leitura(build, servicos, scratch, vezes, tabela):
    pasta = scratch / "paginas"
    pasta.mkdir(exist_ok=True)
    arquivos = []
    for n, url in enumerate(paginas(servicos.api_simples), 1):
        arquivos.append(str(pasta / f"{n}.json"))
        subprocess.run(["curl", "-sSf", "-o", arquivos[-1], url], check=True)

    def rodar(comando, passadas):
        saida = subprocess.run(comando + [str(passadas)] + arquivos, check=True,
                               capture_output=True, text=True).stdout
        dados = json.loads(saida)
        return dados["bytes"], dados["releases"], mediana(dados["segundos"])

    carga_antes = carga()
    nossos, pares = alternar(vezes, lambda: rodar([str(build / "bench/bench_leitura")], 20),
                             lambda: rodar([sys.executable, str(AQUI / "leitura.py")], 3))
    bytes_, releases, _ = nossos[0]
    if releases != pares[0][1]:
        log(f"parsing: {releases} releases read by ours, {pares[0][1]} by Python")
    n = bytes_ / MIB / mediana([s for _, _, s in nossos])
    p = bytes_ / MIB / mediana([s for _, _, s in pares])
    tabela.linha(f"2b. page parsing, {bytes_ / MIB:.1f} MiB → {releases} releases in memory "
                 "vs Python `json.loads` + loop (processor time)", "%.0f MB/s" % n,
                 "%.0f MB/s" % p, "%.1f×" % (n / p), "≥ 10×", n / p >= 10)
    log(f"parsing: load {carga_antes}→{carga()}")


def pico_de_memoria(comando):
    """Peak resident MiB of one process. GNU time starts it: a child forked from this script
    would count the script's own memory at the fork as its peak."""
    saida = subprocess.run(["/usr/bin/time", "-f", "%M"] + comando, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE, text=True, check=True).stderr
    return int(saida.split()[-1]) / 1024


def bench_memoria(build, scratch, tabela):
    """Peak memory of listing and printing one page near the page cap, beyond what the same
    command takes for an empty list: one release with long notes, and 100 releases; then ten
    such pages, most of each in a member the reader skips (as GitHub's author and uploader
    objects are), so that the catalogue stays small and what shows is the pages held."""
    cli = str(build / "tools/korvane-cli/korvane-cli")
    nota = "Versão com correções na emissão de notas e no fechamento de caixa. " * 16

    def release(i, corpo, autor=""):
        return {"tag_name": f"v1.{i}.0.0", "body": corpo, "author": {"bio": autor},
                "assets": [{"name": "Tervalo.zip", "size": 1,
                            "browser_download_url": "http://127.0.0.1:1/Tervalo.zip"}]}

    formas = {
        "one release, 30 MB of notes": ("1", [release(0, nota * ((30 * MIB) // len(nota)))]),
        "100 releases of 300 KB": ("100", [release(i, nota * ((300 * 1024) // len(nota)))
                                           for i in range(100)]),
        "ten pages of 100 releases of 310 KB, skipped by the reader":
            ("1000", [release(i, "notas", "x" * (310 * 1024)) for i in range(1000, 0, -1)]),
    }
    vazio = scratch / "memoria-vazia"
    vazio.mkdir(exist_ok=True)
    (vazio / "releases.json").write_text("[]")
    with Servico(build, vazio) as servico:
        base = min(pico_de_memoria([cli, "list", "--json", "--api-url", servico.api])
                   for _ in range(3))
    for nome, (pasta_, releases) in formas.items():
        pasta = scratch / ("memoria-" + pasta_)
        pasta.mkdir(exist_ok=True)
        (pasta / "releases.json").write_text(json.dumps(releases, ensure_ascii=False))
        paginas = (len(releases) + 99) // 100
        pagina = (pasta / "releases.json").stat().st_size / MIB / paginas
        with Servico(build, pasta) as servico:
            pico = min(pico_de_memoria([cli, "list", "--json", "--api-url", servico.api])
                       for _ in range(3))
        razao = (pico - base) / pagina
        # Ten pages are read one at a time: a little more than one page alone costs.
        alvo = 3 if paginas > 1 else 2.2
        tabela.linha(f"5. peak memory of `list --json` beyond an empty list, "
                     f"{'' if paginas == 1 else f'{paginas} × '}a {pagina:.0f} MiB page: {nome}",
                     "%.0f MiB" % (pico - base), "%.0f MiB page" % pagina, "%.2f×" % razao,
                     "≈ 2×" if paginas == 1 else "≤ 3×", razao <= alvo)
    log(f"memory: empty list {base:.0f} MiB")


def bench_memoria_contra_curl(build, servicos, scratch, tabela):
    """Peak resident memory of whole commands beside curl doing the same: the listing of the
    1000 releases and the download of a 50 MiB file, each as a technician runs it, libraries
    and all; then what every command pays before its work: one request for an empty list, and
    ours with the libraries loaded and nothing started."""
    cli = str(build / "tools/korvane-cli/korvane-cli")
    destino = scratch / "memoria-baixado"

    def pico(comando, vezes=3):
        return mediana([pico_de_memoria(comando) for _ in range(vezes)])

    def linha(nome, nosso, par, alvo):
        tabela.linha(nome, "%.1f MiB" % nosso, "%.1f MiB" % par, "%.2f×" % (nosso / par),
                     "≤ %.0f MiB" % alvo if alvo else "", nosso <= alvo if alvo else None)

    linha("8. peak memory of `korvane-cli list --json`, 1000 releases (the service compressing) "
          "vs `curl --compressed` of the 10 pages",
          pico([cli, "list", "--json", "--api-url", servicos.api]),
          pico(["curl", "-sSf", "--compressed"] + paginas(servicos.api)), 12)
    linha("   the same, the service not compressing, vs `curl` of the 10 pages",
          pico([cli, "list", "--json", "--api-url", servicos.api_simples]),
          pico(["curl", "-sSf"] + paginas(servicos.api_simples)), 12)
    linha("   `korvane-cli get` of a 50 MiB file from nginx vs `curl -sSf -o`",
          pico([cli, "get", f"{servicos.arquivos}/arquivo-50m", str(destino)]),
          pico(["curl", "-sSf", "-o", str(destino), f"{servicos.arquivos}/arquivo-50m"]), 8)
    destino.unlink(missing_ok=True)
    # What every command pays before its work: the same one request for a list of none.
    vazio = scratch / "memoria-vazia"
    vazio.mkdir(exist_ok=True)
    (vazio / "releases.json").write_text("[]")
    with Servico(build, vazio) as servico:
        linha("   a list of no releases (one request answered `[]`) vs `curl` of that page",
              pico([cli, "list", "--json", "--api-url", servico.api]),
              pico(["curl", "-sSf", paginas(servico.api)[0]]), None)
    tabela.linha("   `korvane-cli help` (the libraries loaded, nothing started)",
                 "%.1f MiB" % pico([cli, "help"]), "", "", "", None)


def arvore(pasta):
    """Relative path and size of every file under pasta."""
    return sorted((str(c.relative_to(pasta)), c.stat().st_size)
                  for c in pasta.rglob("*") if c.is_file())


def bench_zip(build, scratch, vezes, tabela):
    pacote = scratch / "pacote.zip"
    nossa, dele = scratch / "instalado-korvane", scratch / "instalado-unzip"
    for pasta in (nossa, dele):
        shutil.rmtree(pasta, ignore_errors=True)
        pasta.mkdir()
    instalar = [str(build / "bench/bench_instalacao"), str(nossa), str(pacote)]
    unzip = ["unzip", "-o", "-q", str(pacote), "-d", str(dele)]
    # First runs fill the folders, so the measured ones install over an existing tree.
    cronometrar(instalar)
    cronometrar(unzip)
    if arvore(nossa) != arvore(dele):
        raise SystemExit("scripts/bench: the installed tree differs from unzip's")
    carga_antes = carga()

    def nosso():
        medida = cronometrar(instalar)
        for copia in nossa.glob("Tervalo_*.exe"):
            copia.unlink()
        time.sleep(max(0.0, 1.05 - medida[0]))  # backups are named to the second
        return medida

    nossos, pares = alternar(vezes, nosso, lambda: cronometrar(unzip))
    tabela.comparacao(
        "3. ZIP install, 2000 files / 400 MiB into an existing folder vs `unzip -o -q`",
        nossos, pares, 1.2)
    log(f"zip: ours {sorted(nossos)} unzip {sorted(pares)} load {carga_antes}→{carga()}")


def ambiente_da_janela(scratch):
    casa = scratch / "casa"
    (casa / "runtime").mkdir(parents=True, exist_ok=True)
    os.chmod(casa / "runtime", 0o700)
    return dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=str(casa), TEMP=str(casa),
                XDG_RUNTIME_DIR=str(casa / "runtime"), XDG_CONFIG_HOME=str(casa / ".config"),
                XDG_CACHE_HOME=str(casa / ".cache"))


def bench_inicio(build, servicos, scratch, vezes, tabela):
    ambiente = dict(ambiente_da_janela(scratch), KORVANE_API_URL=servicos.api)
    cli = str(build / "tools/korvane-cli/korvane-cli")
    residentes = []
    etapas = []

    def janela():
        inicio = time.monotonic_ns()
        saida = subprocess.run([str(build / "bench/bench_inicio")], env=ambiente, check=True,
                               capture_output=True, text=True, timeout=60).stdout
        dados = json.loads(saida)
        if dados["entradas"] == 0 or dados["mensagens"]:
            raise SystemExit("scripts/bench: the start-up did not fill the list: " + saida)
        residentes.append(dados["rss_kib"] / 1024)
        etapas.append(((dados["ns_main"] - inicio) / 1e9, (dados["ns_mostrada"] - inicio) / 1e9))
        return (dados["ns"] - inicio) / 1e9, dados["cpu"]

    carga_antes = carga()
    nossos, pares = alternar(
        vezes, janela,
        lambda: cronometrar([cli, "list", "--json", "--api-url", servicos.api]))
    tabela.comparacao(
        "4. start-up until the list is filled (1000 releases) vs the CLI listing alone",
        nossos, pares, 1.5)
    tabela.linha("   of which: until `main`, until the window is shown (the listing runs from its construction)",
                 "%s, %s" % (ms(mediana([m for m, _ in etapas])),
                             ms(mediana([s for _, s in etapas]))), "", "", "", None)
    rss = mediana(residentes)
    tabela.linha("   resident memory then", "%.0f MiB" % rss, "", "", "≤ 80 MiB", rss <= 80)
    log(f"start-up: ours {sorted(nossos)} cli {sorted(pares)} load {carga_antes}→{carga()}")


def bench_download(build, servicos, scratch, vezes, tabela):
    ambiente = ambiente_da_janela(scratch)
    destino = scratch / "baixados"
    picos = {}
    for nome, tamanho in (("arquivo-256m", 256 * MIB), ("arquivo-1g", 1024 * MIB)):
        url = f"{servicos.arquivos}/{nome}"
        entregas = []
        residentes = []

        def limpar():
            shutil.rmtree(destino, ignore_errors=True)
            destino.mkdir()
            # The last run's gigabyte still being written back would slow whichever runs next.
            os.sync()

        def janela():
            limpar()
            saida = subprocess.run(
                [str(build / "bench/bench_janela"), url, str(tamanho), str(destino)],
                env=ambiente, capture_output=True, text=True, timeout=900)
            if saida.returncode != 0:
                raise SystemExit("scripts/bench: the window's download failed: " + saida.stdout
                                 + saida.stderr)
            dados = json.loads(saida.stdout)
            entregas.append(dados["entregas"])
            residentes.append(dados["rss_pico_kib"] / 1024)
            if (destino / "InstaladorTervaloServer.exe").stat().st_size != tamanho:
                raise SystemExit("scripts/bench: the downloaded file has the wrong size")
            return dados["segundos"], dados["cpu"]

        sincronizacoes = []

        def curl():
            limpar()
            arquivo = destino / "InstaladorTervaloServer.exe"
            medida = cronometrar(["curl", "-sSf", "-o", str(arquivo), url])
            # What making the file durable before its rename costs, which ours pays and curl
            # does not, on these fresh bytes.
            inicio = time.perf_counter()
            descritor = os.open(arquivo, os.O_RDONLY)
            os.fsync(descritor)
            os.close(descritor)
            sincronizacoes.append(time.perf_counter() - inicio)
            return medida

        carga_antes = carga()
        nossos, pares = alternar(vezes, janela, curl)
        limpar()
        picos[nome] = max(residentes)
        rotulo = "1 GiB" if tamanho > 256 * MIB else "256 MiB"
        tabela.comparacao(f"1. window download of {rotulo} (one ticked file) vs `curl -o`",
                          nossos, pares, 1.1)
        tabela.linha(f"   of which one fsync of the {rotulo} file just written (ours only)",
                     ms(mediana(sincronizacoes)), "", "", "", None)
        duraveis = [(w + f, c) for (w, c), f in zip(pares, sincronizacoes)]
        tabela.comparacao("   the same vs `curl -o` then one fsync (the same durability)",
                          nossos, duraveis, 1.1)
        # Every file also hands over its start ("Baixando …") and, here the last, the end.
        tabela.linha(f"   UI hand-overs during the {rotulo} download, progress + start + end",
                     "%d" % max(entregas), "", "", "≤ 102 + 2", max(entregas) <= 104)
        tabela.linha(f"   peak resident memory, {rotulo}", "%.0f MiB" % picos[nome], "", "",
                     "≤ 80 MiB", picos[nome] <= 80)
        log(f"download {rotulo}: ours {sorted(nossos)} curl {sorted(pares)} "
            f"hand-overs {entregas} load {carga_antes}→{carga()}")
    diferenca = abs(picos["arquivo-1g"] - picos["arquivo-256m"])
    tabela.linha("   peak memory, 1 GiB minus 256 MiB", "%.1f MiB" % diferenca, "", "", "≤ 5 MiB",
                 diferenca <= 5)


class Enlace:
    """bench/enlace.py in front of a loopback port, while the block lasts."""

    def __init__(self, url, rtt_ms, mbit, scratch, corte=None):
        self.contagem = scratch / "enlace-pedidos"
        self.contagem.write_text("0")
        self.descidos = scratch / "enlace-bytes"
        self.descidos.write_text("0")
        porta = url.rsplit(":", 1)[1].split("/")[0]
        comando = [sys.executable, str(AQUI / "enlace.py"), porta, "--rtt-ms", str(rtt_ms),
                   "--mbit", str(mbit), "--contagem", str(self.contagem),
                   "--bytes", str(self.descidos)]
        if corte:
            comando += ["--corte", str(corte)]
        self.processo = subprocess.Popen(comando, stdout=subprocess.PIPE, text=True)
        propria = self.processo.stdout.readline().strip()
        self.url = url.replace(":" + porta, ":" + propria, 1)

    def pedidos(self):
        return int(self.contagem.read_text() or "0")

    def bytes(self):
        """Bytes carried towards the clients so far."""
        return int(self.descidos.read_text() or "0")

    def __enter__(self):
        return self

    def __exit__(self, *erro):
        self.processo.terminate()
        self.processo.wait()


def bench_escritorio(build, servicos, scratch, vezes, tabela, rtt_ms, mbit):
    """A shop's link: the listing and a download that drops, through bench/enlace.py."""
    cli = str(build / "tools/korvane-cli/korvane-cli")
    link = f"{rtt_ms:.0f} ms, {mbit:g} Mbit/s"
    with Enlace(servicos.api, rtt_ms, mbit, scratch) as enlace:
        contagens = []

        def nosso():
            antes = enlace.pedidos()
            medida = cronometrar([cli, "list", "--json", "--api-url", enlace.url])
            contagens.append(enlace.pedidos() - antes)
            return medida

        carga_antes = carga()
        nossos, simples = alternar(vezes, nosso,
                                   lambda: cronometrar(["curl", "-sSf"] + paginas(enlace.url)))
        comprimidos = [cronometrar(["curl", "-sSf", "--compressed"] + paginas(enlace.url))
                       for _ in range(vezes)]
    tabela.comparacao(f"6. office link ({link}): `korvane-cli list --json`, 1000 releases vs "
                      "`curl` of the 10 pages", nossos, simples, 0.25)
    tabela.comparacao("   the same vs `curl --compressed` of the 10 pages", nossos, comprimidos,
                      0.6)
    tabela.linha("   requests per listing (1000 releases)", "%d" % max(contagens), "10", "", "",
                 None)
    log(f"office listing: ours {sorted(nossos)} curl {sorted(simples)} "
        f"compressed {sorted(comprimidos)} load {carga_antes}→{carga()}")

    destino = scratch / "baixado-50m"
    url = f"{servicos.arquivos}/arquivo-50m"
    rodadas = max(1, min(vezes, 2))  # each run takes most of a minute at 10 Mbit/s
    with Enlace(url, rtt_ms, mbit, scratch, corte=10 * MIB) as enlace:
        def limpar():
            for arquivo in destino.parent.glob(destino.name + "*"):
                arquivo.unlink()

        def conferir():
            if destino.stat().st_size != 50 * MIB:
                raise SystemExit("scripts/bench: the dropping download came out incomplete")

        def nosso():
            limpar()
            medida = cronometrar([cli, "get", enlace.url, str(destino)],
                                 stderr=subprocess.DEVNULL)
            conferir()
            return medida

        def curl():
            limpar()
            # curl 7.88's --retry starts each retry from the offset it began with, so
            # `-C - --retry 5 --retry-all-errors` never gets past the first drop; its best is
            # `-C -` run again after the same pauses as ours.
            volta = ("for p in 0 1 2 4 8 16; do sleep $p; curl -sS -C - -o \"$1\" \"$2\" "
                     "&& exit 0; done; exit 1")
            medida = cronometrar(["bash", "-c", volta, "curl", str(destino), enlace.url],
                                 stderr=subprocess.DEVNULL)
            conferir()
            return medida

        carga_antes = carga()
        nossos, pares = alternar(rodadas, nosso, curl)
        limpar()
    tabela.comparacao(f"7. office link ({link}): 50 MiB dropping every 10 MiB, "
                      "`korvane-cli get` in one run vs `curl -C -` again after 1, 2, 4, 8 s", nossos, pares, 1.2)
    log(f"office download: ours {sorted(nossos)} curl {sorted(pares)} "
        f"load {carga_antes}→{carga()}")


# The two links of the shop, as round trip in ms and bandwidth in Mbit/s.
ENLACES = {"office": (150, 10), "poor": (300, 2)}


class TabelaDoEnlace:
    """One link's table: each tool's median wall time against Korvane's and the floor."""

    def __init__(self, nome, rtt_ms, mbit):
        self.titulo = f"{nome} link ({rtt_ms} ms, {mbit:g} Mbit/s)"
        self.linhas = []

    def linha(self, tarefa, ferramenta, medidas, nosso, piso, inteiro, alcancado=""):
        """medidas: (wall seconds, peak MiB) per run; nosso: Korvane's median, None for its own
        row; inteiro: whether every run's result was whole; alcancado: how far one that was
        not got."""
        t = mediana([w for w, _ in medidas])
        pico = max(m for _, m in medidas)
        self.linhas.append((tarefa, ferramenta, ms(t), "" if nosso is None else "%.2f×" % (t / nosso),
                            "%.2f×" % (t / piso), "%.1f MiB" % pico,
                            "yes" if inteiro else f"**no** {alcancado}".strip()))
        return t

    def texto(self):
        cabecalho = ("task", "tool", "median", "÷ Korvane", "÷ floor", "peak memory", "whole")
        linhas = [cabecalho, ("---",) * len(cabecalho)] + self.linhas
        return f"{self.titulo}\n\n" + "\n".join("| " + " | ".join(l) + " |" for l in linhas)


def medir_com_time(comando, **opcoes):
    """Wall seconds and peak resident MiB of one command (the largest of its processes, for
    a shell that runs several), and its exit code."""
    inicio = time.perf_counter()
    saida = subprocess.run(["/usr/bin/time", "-f", "%M"] + comando, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE, text=True, **opcoes)
    parede = time.perf_counter() - inicio
    linhas = saida.stderr.splitlines()
    if saida.returncode != 0:
        log(f"{comando[0]} exit {saida.returncode}: " + " | ".join(linhas[-4:-1]))
    return parede, int(linhas[-1].split()[-1]) / 1024, saida.returncode


def bench_listagem_enlaces(build, servicos, scratch, vezes, tabelas):
    """The listing of 1 000 releases on each link against curl told every page's address,
    opening a connection for each at once; the floor: the bytes the peer's run carried at the
    link's bandwidth, plus a round trip to connect and one for the request."""
    cli = str(build / "tools/korvane-cli/korvane-cli")
    for nome, (rtt_ms, mbit) in ENLACES.items():
        with Enlace(servicos.api, rtt_ms, mbit, scratch) as enlace:
            pares_bytes = []

            # The service's threads free a closed connection's thread up to a second late, so
            # one run right after another can wait for them; a pause keeps the runs apart.
            def nosso():
                time.sleep(1.5)
                parede, pico, codigo = medir_com_time([cli, "list", "--json", "--api-url",
                                                       enlace.url])
                return parede, pico, codigo == 0

            def par():
                time.sleep(1.5)
                antes = enlace.bytes()
                parede, pico, codigo = medir_com_time(
                    ["curl", "-sSf", "--parallel", "--parallel-immediate", "--compressed"]
                    + paginas(enlace.url))
                pares_bytes.append(enlace.bytes() - antes)
                return parede, pico, codigo == 0

            carga_antes = carga()
            nossos, pares = alternar(vezes, nosso, par)
        piso = mediana(pares_bytes) * 8 / (mbit * 1e6) + 2 * rtt_ms / 1000
        tabela = tabelas.setdefault(nome, TabelaDoEnlace(nome, rtt_ms, mbit))
        tarefa = f"list 1 000 releases (floor {ms(piso)}: {mediana(pares_bytes) / 1024:.0f} KiB)"
        n = tabela.linha(tarefa, "`korvane-cli list --json`", [(w, m) for w, m, _ in nossos],
                         None, piso, all(ok for _, _, ok in nossos))
        tabela.linha(tarefa, "`curl --parallel --parallel-immediate --compressed` of the 10 pages",
                     [(w, m) for w, m, _ in pares], n, piso, all(ok for _, _, ok in pares))
        log(f"{nome} listing: ours {sorted(w for w, _, _ in nossos)} curl "
            f"{sorted(w for w, _, _ in pares)} floor {piso:.3f} load {carga_antes}→{carga()}")


def bench_corte(build, servicos, scratch, vezes, tabelas, corte_mib):
    """A 50 MiB download on the poor link, the connection cut every corte_mib MiB: ours in one
    run; curl -C - re-run until it succeeds; wget and aria2c as they come. The floor: the bytes
    at the link's bandwidth, plus two round trips (connect, request) per connection."""
    nome = "poor"
    rtt_ms, mbit = ENLACES[nome]
    cli = str(build / "tools/korvane-cli/korvane-cli")
    origem = scratch / "www/arquivo-50m"
    tamanho = origem.stat().st_size
    pasta = scratch / "baixado-corte"
    destino = pasta / "arquivo-50m"
    corte = int(corte_mib * MIB)
    conexoes = -(-tamanho // corte)
    piso = tamanho * 8 / (mbit * 1e6) + conexoes * 2 * rtt_ms / 1000
    # Each run takes minutes at 2 Mbit/s.
    rodadas = max(1, min(vezes, 2))

    def limpar():
        shutil.rmtree(pasta, ignore_errors=True)
        pasta.mkdir()

    def inteiro():
        return destino.exists() and filecmp.cmp(destino, origem, shallow=False)

    def alcancado():
        return "%.0f MiB" % (destino.stat().st_size / MIB) if destino.exists() else "nothing"

    with Enlace(f"{servicos.arquivos}/arquivo-50m", rtt_ms, mbit, scratch, corte=corte) as enlace:
        # curl 7.88's --retry resumes from the offset it started at, so it is re-run, as a
        # technician's loop would, after the same first pause as ours.
        ferramentas = {
            "`korvane-cli get` (one run)": [cli, "get", enlace.url, str(destino)],
            "`curl -C -` re-run until it succeeds (1 s apart)":
                ["bash", "-c", "until curl -sS -C - -o \"$1\" \"$2\"; do sleep 1; done",
                 "curl", str(destino), enlace.url],
            "`wget -c` (its own retries)": ["wget", "-q", "-c", "-O", str(destino), enlace.url],
            "`aria2c` (its own retries)":
                ["aria2c", "-q", "--allow-overwrite=true", "--file-allocation=none",
                 "-d", str(pasta), "-o", destino.name, enlace.url],
        }
        medidas = {ferramenta: [] for ferramenta in ferramentas}
        carga_antes = carga()
        for _ in range(rodadas):
            for ferramenta, comando in ferramentas.items():
                limpar()
                parede, pico, _ = medir_com_time(comando, timeout=1800)
                medidas[ferramenta].append((parede, pico, inteiro(), alcancado()))
                log(f"cut download, {ferramenta}: {parede:.1f} s, {alcancado()}")
        limpar()
    tabela = tabelas.setdefault(nome, TabelaDoEnlace(nome, rtt_ms, mbit))
    tarefa = (f"get 50 MiB cut every {corte_mib:g} MiB ({conexoes} connections; floor "
              f"{ms(piso)})")
    nosso = None
    for ferramenta, lista in medidas.items():
        faltas = [a for _, _, ok, a in lista if not ok]
        t = tabela.linha(tarefa, ferramenta, [(w, m) for w, m, _, _ in lista], nosso, piso,
                         not faltas, ", ".join(faltas))
        nosso = nosso or t
    log(f"cut download: load {carga_antes}→{carga()}")


def maquina():
    modelo = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo")
                   if l.startswith("model name")), "?")
    memoria = next(int(l.split()[1]) for l in open("/proc/meminfo") if l.startswith("MemTotal"))
    curl = subprocess.run(["curl", "--version"], capture_output=True, text=True).stdout
    unzip = subprocess.run(["unzip", "-v"], capture_output=True, text=True).stdout
    nginx = subprocess.run(["nginx", "-v"], capture_output=True, text=True).stderr
    return (f"{os.cpu_count()} × {modelo}, {memoria / 1024 / 1024:.0f} GiB, "
            f"{platform.system()} {platform.release()}; {curl.splitlines()[0].split(' (')[0]}, "
            f"{unzip.splitlines()[0].split(' of ')[0]}, {nginx.strip().split(': ')[-1]}, "
            f"Python {platform.python_version()}")


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("build", type=Path)
    argumentos.add_argument("scratch", type=Path)
    argumentos.add_argument("--vezes", type=int, default=5)
    argumentos.add_argument("--rtt-ms", type=float, default=150)
    argumentos.add_argument("--mbit", type=float, default=10)
    argumentos.add_argument("--corte-mib", type=float, default=3)
    argumentos.add_argument("--so", nargs="*",
                            default=["listagem", "leitura", "memoria", "zip", "inicio",
                                     "download", "escritorio", "listagem-enlaces", "corte",
                                     "loja"])
    opcoes = argumentos.parse_args()
    build, scratch = opcoes.build.resolve(), opcoes.scratch.resolve()
    criar_fixtures(build, scratch, opcoes.so)
    servicos = Servicos(build, scratch)
    tabela = Tabela()
    tabelas_dos_enlaces = {}
    carga_inicial = carga()
    try:
        if "listagem" in opcoes.so:
            bench_listagem(build, servicos, opcoes.vezes, tabela)
        if "leitura" in opcoes.so:
            bench_leitura(build, servicos, scratch, opcoes.vezes, tabela)
        if "memoria" in opcoes.so:
            bench_memoria(build, scratch, tabela)
            bench_memoria_contra_curl(build, servicos, scratch, tabela)
        if "zip" in opcoes.so:
            bench_zip(build, scratch, opcoes.vezes, tabela)
        if "inicio" in opcoes.so:
            bench_inicio(build, servicos, scratch, opcoes.vezes, tabela)
        if "download" in opcoes.so:
            bench_download(build, servicos, scratch, opcoes.vezes, tabela)
        if "escritorio" in opcoes.so:
            bench_escritorio(build, servicos, scratch, opcoes.vezes, tabela, opcoes.rtt_ms,
                             opcoes.mbit)
        if "listagem-enlaces" in opcoes.so:
            bench_listagem_enlaces(build, servicos, scratch, opcoes.vezes, tabelas_dos_enlaces)
        if "corte" in opcoes.so:
            bench_corte(build, servicos, scratch, opcoes.vezes, tabelas_dos_enlaces,
                        opcoes.corte_mib)
        if "loja" in opcoes.so:
            bench_loja(build, scratch, tabela, log, Servico, Enlace)
    finally:
        servicos.parar()
    print(f"Machine: {maquina()}")
    print(f"Load average (1 min): {carga_inicial} at start, {carga()} at the end; "
          f"medians of {opcoes.vezes} alternated runs each.\n")
    if tabela.linhas:
        print(tabela.texto())
    for tabela_do_enlace in tabelas_dos_enlaces.values():
        print("\n" + tabela_do_enlace.texto())


if __name__ == "__main__":
    main()
