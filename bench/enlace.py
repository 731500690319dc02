#!/usr/bin/env python3
"""A shop's link on loopback: forwards TCP to 127.0.0.1:DESTINO holding every byte half a
round trip each way and each direction to a bandwidth all connections share. Optionally drops
each connection once it has carried CORTE bytes towards the client, counts the HTTP
requests it carried into CONTAGEM and the bytes it carried towards the clients into BYTES.
Prints its port, then serves until killed.
Usage: enlace.py DESTINO [--rtt-ms 150] [--mbit 10] [--corte BYTES] [--contagem ARQUIVO]
                 [--bytes ARQUIVO]"""

import argparse
import asyncio
import time


class Sentido:
    """One direction of the link: a byte queue all its connections share."""

    def __init__(self, bits_por_segundo, atraso):
        self.bits_por_segundo = bits_por_segundo
        self.atraso = atraso
        self.livre_em = 0.0

    def entrega(self, tamanho):
        """When bytes read now reach the other end: after those queued before them have
        crossed, their own time on the wire, and the delay."""
        agora = time.monotonic()
        inicio = max(agora, self.livre_em)
        self.livre_em = inicio + tamanho * 8 / self.bits_por_segundo
        return self.livre_em + self.atraso


async def bombear(leitor, escritor, sentido, corte=None, ao_ler=None):
    fila = asyncio.Queue()

    async def escrever():
        while True:
            quando, dados = await fila.get()
            if dados is None:
                break
            espera = quando - time.monotonic()
            if espera > 0:
                await asyncio.sleep(espera)
            escritor.write(dados)
            await escritor.drain()
        escritor.close()

    tarefa = asyncio.create_task(escrever())
    passados = 0
    try:
        while True:
            dados = await leitor.read(16384)
            if not dados:
                break
            if ao_ler:
                ao_ler(dados)
            if corte is not None and passados + len(dados) >= corte:
                dados = dados[:corte - passados]
                await fila.put((sentido.entrega(len(dados)), dados))
                break
            passados += len(dados)
            await fila.put((sentido.entrega(len(dados)), dados))
    except (ConnectionError, OSError):
        pass
    await fila.put((0, None))
    try:
        await tarefa
    except (ConnectionError, OSError):
        pass


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("destino", type=int)
    argumentos.add_argument("--rtt-ms", type=float, default=150)
    argumentos.add_argument("--mbit", type=float, default=10)
    argumentos.add_argument("--corte", type=int)
    argumentos.add_argument("--contagem")
    argumentos.add_argument("--bytes")
    opcoes = argumentos.parse_args()
    meio = opcoes.rtt_ms / 2000
    ida = Sentido(opcoes.mbit * 1e6, meio)
    volta = Sentido(opcoes.mbit * 1e6, meio)
    pedidos = [0]
    descidos = [0]

    def contar(dados):
        pedidos[0] += dados.count(b"GET /")
        if opcoes.contagem:
            with open(opcoes.contagem, "w") as arquivo:
                arquivo.write(str(pedidos[0]))

    def medir(dados):
        descidos[0] += len(dados)
        if opcoes.bytes:
            with open(opcoes.bytes, "w") as arquivo:
                arquivo.write(str(descidos[0]))

    async def atender(leitor_cliente, escritor_cliente):
        try:
            leitor_servidor, escritor_servidor = await asyncio.open_connection(
                "127.0.0.1", opcoes.destino)
        except OSError:
            escritor_cliente.close()
            return
        # The handshake costs a round trip on a real link too.
        await asyncio.sleep(2 * meio)
        subida = bombear(leitor_cliente, escritor_servidor, ida, ao_ler=contar)
        descida = bombear(leitor_servidor, escritor_cliente, volta, corte=opcoes.corte,
                          ao_ler=medir)
        tarefas = [asyncio.create_task(subida), asyncio.create_task(descida)]
        # A drop closes both ways at once.
        await asyncio.wait(tarefas, return_when=asyncio.FIRST_COMPLETED)
        escritor_cliente.close()
        escritor_servidor.close()
        for tarefa in tarefas:
            tarefa.cancel()

    async def servir():
        servidor = await asyncio.start_server(atender, "127.0.0.1", 0)
        print(servidor.sockets[0].getsockname()[1], flush=True)
        async with servidor:
            await servidor.serve_forever()

    asyncio.run(servir())


if __name__ == "__main__":
    main()
