/*
 * Runs the get command. It accepts exactly URL and FILE, with no "--" options, and builds an HTTP
 * client from the configuration. With a file name, it downloads through BaixarArquivo with
 * progress and resumption after lost connections. With "-", it streams the body to standard output
 * through TSaidaDoCorpo, and that path gets no resumption. Usage errors escape as TErroDeUso.
 * Download failures print one line and return 1.
 */
#include "tools/korvane-cli/ComandoBaixar.h"
#include "textos/TextosDasFalhas.h"

#include "install/BaixarArquivo.h"
#include "install/TRetentativas.h"
#include "net/THttpClient.h"
#include "platform/ConfigHttp.h"
#include "platform/TConfiguracao.h"
#include "platform/Terminal.h"
#include "tools/korvane-cli/Argumentos.h"
#include "tools/korvane-cli/TSaida.h"
#include "tools/korvane-cli/TSaidaDoProgresso.h"
#include "tools/korvane-cli/TextosDaCli.h"

#include <exception>
#include <ostream>
#include <stdexcept>
#include <streambuf>

namespace {

// Passes the body on to stdout only once a 200 has begun, so an error page never reaches the
// pipe.
class TSaidaDoCorpo : public std::streambuf {
public:
    // Stays false until the AoComecarCorpo callback has seen the status, so every byte before then
    // is dropped too.
    bool FAceito = false;

protected:
    std::streamsize xsputn(const char* dados, std::streamsize tamanho) override {
        if (!FAceito) {
            // Reporting the full count keeps the ostream out of a failed state while an error body
            // is discarded.
            return tamanho;  // dropped
        }
        // A failed write to stdout returns 0. The ostream reads that short write as a failure and
        // sets badbit.
        return EscreverBytes(dados, static_cast<std::size_t>(tamanho)) ? tamanho : 0;
    }
    int_type overflow(int_type c) override {
        const char letra = traits_type::to_char_type(c);
        // The buffer has no put area, so single characters also arrive here and are routed through
        // xsputn. eof signals that the write failed.
        return xsputn(&letra, 1) == 1 ? c : traits_type::eof();
    }
};

// "-": the body goes to stdout as it arrives, for a pipe.
void BaixarParaASaida(THttpClient& client, const std::string& url,
                      THttpClient::TProgresso progresso) {
    SaidaBinaria();
    TSaidaDoCorpo corpo;
    std::ostream destino(&corpo);
    THttpClient::TPedidoDeArquivo pedido;
    pedido.AoComecarCorpo = [&corpo](const THttpResposta& resposta) {
        corpo.FAceito = resposta.StatusCode == 200;
    };
    const THttpResposta resposta =
        client.GetParaArquivo(url, destino, std::move(progresso), std::move(pedido));
    // Stdout is flushed before either check. The status is checked first, so an HTTP error is
    // reported ahead of a write failure.
    const bool escrita = EsvaziarSaida();
    if (resposta.StatusCode != 200) {
        throw std::runtime_error(TextoDoStatusHttp(resposta.StatusCode));
    }
    if (!escrita) {
        throw std::runtime_error(kSaidaPadraoRecusada);
    }
}

}  // namespace

int ComandoBaixar(const std::vector<std::string>& argumentos) {
    // Any word starting with "--" is refused, even after the URL. A lone "-" passes, because it is
    // the stdout target.
    for (const std::string& argumento : argumentos) {
        if (argumento.starts_with("--")) {
            RecusarOpcao(argumento);
        }
    }
    if (argumentos.size() != 2) {
        // One word gives the missing-URL-and-file message. Three or more words name the third as
        // unexpected.
        throw TErroDeUso(argumentos.size() < 2 ? std::string(kFaltamUrlEArquivo)
                                               : TextoDoArgumentoInesperado(argumentos[2]));
    }
    const TConfiguracao config = LerConfiguracao();
    THttpClient client(ConfigHttpDaApi(config, config.ApiUrl));
    TSaidaDoProgresso saida(AvisosNumTerminal());
    const THttpClient::TProgresso progresso = [&saida](std::int64_t total, std::int64_t lidos) {
        saida.Progresso(total, lidos);
    };
    TRetentativas retentativas;
    retentativas.Segundo = config.SegundoDaRetomada;
    retentativas.AoRetomar = [&saida](int tentativa, int maximo, std::int64_t recebidos) {
        saida.Retomando(tentativa, maximo, recebidos);
    };
    try {
        if (argumentos[1] == "-") {
            BaixarParaASaida(client, argumentos[0], progresso);
        } else {
            BaixarArquivo(client, argumentos[0], argumentos[1], {}, progresso, retentativas);
        }
    } catch (const std::exception& e) {
        // Ends the progress line first, so the warning starts on a line of its own.
        saida.TerminarLinha();
        AvisarLinha(TextoDaFalha(e));
        return 1;
    }
    return 0;
}
