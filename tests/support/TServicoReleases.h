#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Local stand-in for the release API and its download host, on 127.0.0.1 and a free port,
// served from its own thread from construction to destruction. Every member is safe to call
// while requests are being served.
class TServicoReleases {
public:
    enum class TProtocolo {
        Http,
        Https,  // self-signed certificate that no client trusts
    };

    // How a published file misbehaves; "half" is half of its bytes. A stall lasts until the
    // service stops, 20 s at most.
    enum class TFalha {
        Nenhuma,
        TravarAntesDosCabecalhos,  // answers nothing
        TravarNoMeio,              // sends half, then nothing
        CortarNoMeio,              // sends half, then closes the connection
    };

    struct TOpcoesArquivo {
        int Status = 200;               // the bytes are sent whatever the status
        bool SemContentLength = false;  // chunked
        std::size_t TamanhoDoBloco = 16 * 1024;
        std::chrono::milliseconds AtrasoEntreBlocos{0};
        TFalha Falha = TFalha::Nenhuma;
        std::string ContentType = "application/octet-stream";
        std::string ETag{};  // sent when set
        // Answers "Range: bytes=N-" with 206 unless If-Range names another ETag; otherwise
        // every request gets the whole file, as a server that knows no ranges.
        bool AceitaIntervalos = false;
        // Offsets into the file where the connection drops, each once: the response that
        // reaches one sends the bytes before it and closes.
        std::vector<std::size_t> CortesEm{};
        // Every response sends at most this many bytes of its body and closes; 0: headers only.
        std::optional<std::size_t> BytesPorConexao{};
        bool IgnoraIfRange = false;  // answers the range even when If-Range names another ETag
    };

    struct TPedido {
        std::string Caminho;   // without the query
        std::string Alvo;      // path and query as sent
        int PortaRemota = -1;  // the same for requests that shared a connection
        std::map<std::string, std::string> Cabecalhos;  // names in lower case

        std::optional<std::string> Cabecalho(std::string_view nome) const;
    };

    explicit TServicoReleases(TProtocolo protocolo = TProtocolo::Http);
    ~TServicoReleases();
    TServicoReleases(const TServicoReleases&) = delete;
    TServicoReleases& operator=(const TServicoReleases&) = delete;

    int Porta() const;
    // The PEM certificate a client must trust to reach an Https service.
    std::string Certificado() const;
    std::string BaseUrl() const;  // http(s)://127.0.0.1:PORT
    std::string Url(std::string_view caminho) const;
    // The same service under the host name "localhost", for redirects to another host.
    std::string UrlLocalhost(std::string_view caminho) const;

    // Release list, at <prefixo>/repos/Lumetra/desktop-lumetra-releases/releases,
    // honouring per_page (default 30, at most 100) and page (default 1).
    void DefinirPrefixo(std::string prefixo);  // "" by default, e.g. "/api/v3"
    std::string ApiUrl() const;                // BaseUrl() + prefixo
    std::string CaminhoDasReleases() const;
    // One raw JSON object text per release, newest first; see ReleaseJson.h.
    void DefinirReleases(std::vector<std::string> releases);
    void DefinirCorpoDaPagina(int pagina, std::string corpo);  // replaces the JSON array
    void DefinirStatusDaPagina(int pagina, int status);
    void DefinirCabecalhoDaPagina(int pagina, std::string nome, std::string valor);
    // The page's answer sends its headers and half its body, then closes the connection;
    // cortar false answers it whole again.
    void CortarPagina(int pagina, bool cortar = true);
    // The page's answer sends its headers, then holds its body until page ate has been asked
    // (20 s at most, then it closes the connection), as a client must ask the pages after the
    // first while the first still arrives; with CortarPagina, it then sends half and closes.
    void SegurarPagina(int pagina, int ate);
    // Each page of the list carries a Link header as GitHub's does: next and last while
    // pages follow, first and prev after the first, addresses naming the repository by
    // number.
    void EnviarLinks(bool enviar);
    // Answers are gzip-compressed when the client asks, as GitHub's are; off, never.
    void Comprimir(bool comprimir);
    // Each page of the list waits this long before it is answered.
    void DefinirAtrasoDasPaginas(std::chrono::milliseconds atraso);
    // The most page requests that were being answered at the same moment.
    int MaximoDePaginasAoMesmoTempo() const;

    void PublicarArquivo(std::string caminho, std::string bytes);
    void PublicarArquivo(std::string caminho, std::string bytes, TOpcoesArquivo opcoes);
    // Chains are built hop by hop; paraUrl may be on the other host name.
    void Redirecionar(std::string deCaminho, std::string paraUrl, int status = 302);

    int ContarPedidos(std::string_view caminho) const;
    // The bytes of the file at caminho handed to its connections so far, all responses together.
    std::size_t BytesEnviados(std::string_view caminho) const;
    std::vector<TPedido> Pedidos() const;
    TPedido UltimoPedido() const;  // throws std::logic_error before the first request

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};
