#include "tools/korvane-cli/ComandoBaixar.h"

#include "install/BaixarArquivo.h"
#include "net/THttpClient.h"
#include "platform/TConfiguracao.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <iostream>

namespace {

void DesenharBarra(std::int64_t total, std::int64_t recebido) {
    constexpr int Largura = 40;
    if (total <= 0) {
        std::fprintf(stderr, "\r%lld bytes", static_cast<long long>(recebido));
        return;
    }
    const double fracao = std::min(1.0, static_cast<double>(recebido) / static_cast<double>(total));
    const int cheios = static_cast<int>(fracao * Largura);
    std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(cheios, '#').c_str(),
                 std::string(Largura - cheios, ' ').c_str(), static_cast<int>(fracao * 100));
}

}  // namespace

int ComandoBaixar(const std::vector<std::string>& argumentos) {
    if (argumentos.size() != 2) {
        std::cerr << "uso: korvane-cli get URL ARQUIVO\n";
        return 2;
    }
    const TConfiguracao config = LerConfiguracao();
    THttpClient client(
        THttpConfig{"Korvane-Updater", config.TempoLimiteHttp, config.TempoLimiteHttp});
    const bool terminal = isatty(STDERR_FILENO) != 0;
    try {
        BaixarArquivo(client, argumentos[0], argumentos[1], {},
                      terminal ? THttpClient::TProgresso(DesenharBarra) : nullptr);
    } catch (const std::exception& e) {
        std::cerr << (terminal ? "\n" : "") << e.what() << '\n';
        return 1;
    }
    if (terminal) {
        std::cerr << '\n';
    }
    return 0;
}
