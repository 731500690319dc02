/*
 * A one-response HTTP server for the proxy tests. The constructor binds a loopback socket on a
 * port the system picks and builds the whole response around the script. It then starts a thread
 * that accepts each client and answers it with that response. Winsock stays started for the
 * object's whole life. The destructor stops the thread with a flag and joins it.
 */
#include "tests/windows/TServidorDeScript.h"

#include <winsock2.h>

#include <atomic>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace {

// Pairs WSAStartup with WSACleanup; a failed start throws before any socket call is made.
struct TWinsock {
    TWinsock() {
        WSADATA dados;
        if (WSAStartup(MAKEWORD(2, 2), &dados) != 0) {
            throw std::runtime_error("WSAStartup falhou");
        }
    }
    ~TWinsock() { WSACleanup(); }
    TWinsock(const TWinsock&) = delete;
    TWinsock& operator=(const TWinsock&) = delete;
};

class TSocket {
public:
    explicit TSocket(SOCKET socket) : FSocket(socket) {}
    // Only a valid handle is closed, so an INVALID_SOCKET from a failed socket() or accept() is
    // left alone.
    ~TSocket() {
        if (FSocket != INVALID_SOCKET) {
            closesocket(FSocket);
        }
    }
    TSocket(const TSocket&) = delete;
    TSocket& operator=(const TSocket&) = delete;
    SOCKET Get() const { return FSocket; }

private:
    SOCKET FSocket;
};

void Responder(SOCKET cliente, std::string_view resposta) {
    // The whole request first: a peer still sending may take an early close for a reset.
    std::string pedido;
    char bloco[4096];
    // Reads until the blank line that ends the headers; a closed or failed connection returns
    // without answering.
    while (pedido.find("\r\n\r\n") == std::string::npos) {
        const int lidos = recv(cliente, bloco, sizeof bloco, 0);
        if (lidos <= 0) {
            return;
        }
        pedido.append(bloco, static_cast<std::size_t>(lidos));
    }
    // send may write less than it was asked to, so the rest is sent until nothing remains or an
    // error stops it.
    while (!resposta.empty()) {
        const int enviados = send(cliente, resposta.data(), static_cast<int>(resposta.size()), 0);
        if (enviados <= 0) {
            return;
        }
        resposta.remove_prefix(static_cast<std::size_t>(enviados));
    }
    // Half-closes the sending side so the client sees the end of the response; the caller's
    // TSocket closes the socket itself.
    shutdown(cliente, SD_SEND);
}

}  // namespace

struct TServidorDeScript::TImpl {
    // Winsock is declared before Escuta, so it starts before socket() runs and is cleaned up only
    // after the socket is closed.
    TWinsock Winsock;
    TSocket Escuta{socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)};
    int Porta = 0;
    std::string Resposta;
    std::atomic<bool> Parar{false};
    std::thread Servico;

    // Wakes now and then to see whether it is time to stop.
    void Servir() {
        while (!Parar) {
            fd_set prontos;
            FD_ZERO(&prontos);
            FD_SET(Escuta.Get(), &prontos);
            // The 50 ms timeout bounds how long the destructor waits for the loop to notice Parar.
            timeval espera{0, 50'000};
            // On Windows select ignores its first argument; a result of 1 means the listening
            // socket has a client waiting.
            if (select(0, &prontos, nullptr, nullptr, &espera) == 1) {
                const TSocket cliente(accept(Escuta.Get(), nullptr, nullptr));
                if (cliente.Get() != INVALID_SOCKET) {
                    Responder(cliente.Get(), Resposta);
                }
            }
        }
    }
};

TServidorDeScript::TServidorDeScript(std::string script) : FImpl(std::make_unique<TImpl>()) {
    // The zeroed address leaves port 0, so bind picks a free port, and getsockname then reads that
    // port back into endereco.
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int tamanho = sizeof endereco;
    if (FImpl->Escuta.Get() == INVALID_SOCKET ||
        bind(FImpl->Escuta.Get(), reinterpret_cast<sockaddr*>(&endereco), tamanho) != 0 ||
        listen(FImpl->Escuta.Get(), SOMAXCONN) != 0 ||
        getsockname(FImpl->Escuta.Get(), reinterpret_cast<sockaddr*>(&endereco), &tamanho) != 0) {
        throw std::runtime_error("servidor do script sem porta");
    }
    FImpl->Porta = ntohs(endereco.sin_port);
    FImpl->Resposta =
        "HTTP/1.1 200 OK\r\nContent-Type: application/x-ns-proxy-autoconfig\r\nContent-Length: " +
        std::to_string(script.size()) + "\r\nConnection: close\r\n\r\n" + script;
    // The thread starts last, after Porta and Resposta are set, and it reads them without a lock.
    // Its raw pointer stays valid because the destructor joins the thread before FImpl is
    // destroyed.
    FImpl->Servico = std::thread([impl = FImpl.get()] { impl->Servir(); });
}

TServidorDeScript::~TServidorDeScript() {
    FImpl->Parar = true;
    FImpl->Servico.join();
}

std::string TServidorDeScript::Url() const {
    return "http://127.0.0.1:" + std::to_string(FImpl->Porta) + "/proxy.pac";
}
