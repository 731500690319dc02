/*
 * Runs an HTTP forwarding proxy on the loopback interface. An accepting thread gives each client
 * its own thread, which reads the request head, records its first line and connects to the
 * loopback target. It then either answers CONNECT and tunnels, or rewrites an absolute-form
 * request to a plain path and forwards it; either way the two sockets are relayed until one side
 * closes or goes quiet. Sockets and threads sit in shared lists under one mutex, so the destructor
 * can shut every socket down, join every thread and only then close them.
 */
#include "tests/support/TProxyDeTeste.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace {

struct TDestino {
    std::string Host;
    int Porta = 0;
};

void EnviarTudo(int socket, std::string_view dados) {
    while (!dados.empty()) {
        // MSG_NOSIGNAL stops a write to a closed peer from raising SIGPIPE. On an error the rest
        // is dropped, and the relay notices the close.
        const ssize_t enviados = send(socket, dados.data(), dados.size(), MSG_NOSIGNAL);
        if (enviados <= 0) {
            return;
        }
        dados.remove_prefix(static_cast<std::size_t>(enviados));
    }
}

std::optional<TDestino> LerDestino(std::string_view hostEPorta) {
    // rfind takes the last colon, so "localhost:8080" gives host "localhost" and port 8080. A port
    // that does not parse stays 0.
    const auto doisPontos = hostEPorta.rfind(':');
    if (doisPontos == std::string_view::npos) {
        return std::nullopt;
    }
    TDestino destino{std::string(hostEPorta.substr(0, doisPontos)), 0};
    const std::string_view porta = hostEPorta.substr(doisPontos + 1);
    std::from_chars(porta.data(), porta.data() + porta.size(), destino.Porta);
    if (destino.Host != "127.0.0.1" && destino.Host != "localhost") {
        return std::nullopt;  // the tests' proxy never leaves the machine
    }
    return destino;
}

// Always dials the loopback address whatever the host text, since LerDestino lets only the two
// loopback names through. Returns -1, after closing any socket it opened, when connecting fails.
int Conectar(const TDestino& destino) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_port = htons(static_cast<std::uint16_t>(destino.Porta));
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket >= 0 &&
        connect(socket, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) == 0) {
        return socket;
    }
    if (socket >= 0) {
        close(socket);
    }
    return -1;
}

// Copies bytes both ways until either side closes.
void Revezar(int a, int b) {
    pollfd lados[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
    char bloco[16 * 1024];
    // poll returns 0 after 20 seconds with no traffic, which ends the relay. The sockets are left
    // for the destructor to close.
    while (poll(lados, 2, 20000) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (lados[i].revents == 0) {
                continue;
            }
            // A side is read whenever poll flagged it, hang-ups included, so a close shows up here
            // as a recv of 0 or less and ends both directions.
            const ssize_t lidos = recv(lados[i].fd, bloco, sizeof bloco, 0);
            if (lidos <= 0) {
                return;
            }
            EnviarTudo(lados[1 - i].fd, std::string_view(bloco, static_cast<std::size_t>(lidos)));
        }
    }
}

}  // namespace

// Escuta, Porta and Aceitador are set by the constructor. Conexoes, Sockets and Pedidos grow from
// other threads under Mutex.
struct TProxyDeTeste::TImpl {
    int Escuta = -1;
    int Porta = 0;
    std::thread Aceitador;
    mutable std::mutex Mutex;
    std::vector<std::thread> Conexoes;
    std::vector<int> Sockets;  // shut down at the end so relays return
    std::vector<std::string> Pedidos;

    void Registrar(int socket) {
        const std::lock_guard trava(Mutex);
        Sockets.push_back(socket);
    }

    void Atender(int cliente) {
        std::string cabeca;
        char bloco[4096];
        std::size_t fim;
        // The head may arrive over several recv calls and may carry bytes past the blank line. A
        // client that closes first gets no answer.
        while ((fim = cabeca.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t lidos = recv(cliente, bloco, sizeof bloco, 0);
            if (lidos <= 0) {
                return;
            }
            cabeca.append(bloco, static_cast<std::size_t>(lidos));
        }
        const std::string linha = cabeca.substr(0, cabeca.find("\r\n"));
        {
            const std::lock_guard trava(Mutex);
            Pedidos.push_back(linha);
        }
        // "METHOD TARGET VERSION"
        const auto espaco1 = linha.find(' ');
        const auto espaco2 = linha.rfind(' ');
        const std::string metodo = linha.substr(0, espaco1);
        const std::string alvo = linha.substr(espaco1 + 1, espaco2 - espaco1 - 1);
        const std::string_view semEsquema = std::string_view(alvo).starts_with("http://")
                                                ? std::string_view(alvo).substr(7)
                                                : std::string_view(alvo);
        const std::string_view hostEPorta = semEsquema.substr(0, semEsquema.find('/'));
        const auto destino = LerDestino(hostEPorta);
        const int servidor = destino ? Conectar(*destino) : -1;
        // A non-loopback, unparsable or unreachable target gets a 502 with an empty body. The
        // client socket stays registered for the destructor.
        if (servidor < 0) {
            EnviarTudo(cliente, "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n");
            return;
        }
        // Registered so the destructor's shutdown also ends a relay blocked on this socket.
        Registrar(servidor);
        if (metodo == "CONNECT") {
            EnviarTudo(cliente, "HTTP/1.1 200 Connection established\r\n\r\n");
            // Bytes the client sent after the head, such as an early TLS hello, are already in
            // cabeca and must be sent here or they are lost.
            EnviarTudo(servidor, std::string_view(cabeca).substr(fim + 4));
        } else {
            // The origin wants the path alone on its request line.
            const std::string caminho(semEsquema.substr(hostEPorta.size()));
            EnviarTudo(servidor, metodo + " " + (caminho.empty() ? "/" : caminho) +
                                     linha.substr(espaco2) + cabeca.substr(linha.size()));
        }
        Revezar(cliente, servidor);
    }
};

TProxyDeTeste::TProxyDeTeste() : FImpl(std::make_unique<TImpl>()) {
    TImpl& impl = *FImpl;
    // sin_port is zero from value-initialization, so bind lets the kernel pick a free port, which
    // getsockname then reports.
    impl.Escuta = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    if (impl.Escuta < 0 ||
        bind(impl.Escuta, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0 ||
        listen(impl.Escuta, 16) != 0 ||
        getsockname(impl.Escuta, reinterpret_cast<sockaddr*>(&endereco), &tamanho) != 0) {
        throw std::runtime_error("Proxy de teste não conseguiu uma porta em 127.0.0.1");
    }
    impl.Porta = ntohs(endereco.sin_port);
    // impl is captured by reference, which stays valid because the destructor joins this thread
    // before FImpl is freed.
    impl.Aceitador = std::thread([&impl] {
        for (;;) {
            const int cliente = accept(impl.Escuta, nullptr, nullptr);
            if (cliente < 0) {
                return;  // the listening socket was shut down
            }
            // Held because connection threads append to Sockets through Registrar at the same
            // time.
            const std::lock_guard trava(impl.Mutex);
            impl.Sockets.push_back(cliente);
            impl.Conexoes.emplace_back([&impl, cliente] { impl.Atender(cliente); });
        }
    });
}

TProxyDeTeste::~TProxyDeTeste() {
    // Shutting down the listening socket makes the blocked accept fail, which ends the acceptor.
    // Joining it first means Sockets and Conexoes get no new entries.
    shutdown(FImpl->Escuta, SHUT_RDWR);
    FImpl->Aceitador.join();
    close(FImpl->Escuta);
    // No new connection can come now; ending the open ones lets their threads return.
    {
        const std::lock_guard trava(FImpl->Mutex);
        for (const int socket : FImpl->Sockets) {
            shutdown(socket, SHUT_RDWR);
        }
    }
    // Joined outside the lock, because Atender takes Mutex to record requests and servers.
    for (std::thread& conexao : FImpl->Conexoes) {
        conexao.join();
    }
    // Closing only after every thread has returned keeps a descriptor number from being reused
    // while a relay still holds it.
    for (const int socket : FImpl->Sockets) {
        close(socket);
    }
}

std::string TProxyDeTeste::Url() const {
    return "http://127.0.0.1:" + std::to_string(FImpl->Porta);
}

// Returns a copy taken under the lock, so callers can read it while connections keep arriving.
std::vector<std::string> TProxyDeTeste::Pedidos() const {
    const std::lock_guard trava(FImpl->Mutex);
    return FImpl->Pedidos;
}
