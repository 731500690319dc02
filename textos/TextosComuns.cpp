/*
 * Builds the Portuguese sentences, sizes and times that the window and the CLI both show. Each
 * function formats its arguments into one new string and keeps no state. TextoDoTamanho and
 * TextoDaHora are the building blocks: TextoDaRetomada embeds a size, and TextoDaListaSalvaEm
 * turns a system_clock point into seconds, writes it as hour and date, then wraps it in the
 * saved-list notice.
 */
#include "textos/TextosComuns.h"

#include <ctime>

namespace {

// The notice, the time already written.
std::string TextoDaListaSalva(std::string_view salvaAs) {
    return "Sem conexão com o GitHub: lista salva às " + std::string(salvaAs) + ".";
}

}  // namespace

std::string TextoDoArquivoIniciado(std::string_view nome, std::size_t numero, std::size_t total) {
    return "Baixando " + std::string(nome) + " (" + std::to_string(numero) + "/" +
           std::to_string(total) + ")";
}

std::string TextoDaRetomada(int tentativa, int maximo, std::int64_t recebidos) {
    return "Conexão perdida; retomando com " + TextoDoTamanho(recebidos) + " recebidos (" +
           std::to_string(tentativa) + " de " + std::to_string(maximo) + ")...";
}

std::string TextoDaEsperaNaLoja(std::string_view arquivo, std::string_view computador) {
    return "Aguardando outro computador da loja baixar " + std::string(arquivo) + "... (" +
           std::string(computador) + ")";
}

std::string TextoDoTamanho(std::int64_t bytes) {
    constexpr std::int64_t kKb = 1024;
    if (bytes < kKb) {
        return std::to_string(bytes) + " bytes";
    }
    // Tenths, rounded; what rounds up to 1 024 KB reads as MB.
    const auto decimos = [bytes](std::int64_t unidade) {
        return (bytes * 10 + unidade / 2) / unidade;
    };
    const bool emMb = decimos(kKb) >= 10 * kKb;
    const std::int64_t valor = decimos(emMb ? kKb * kKb : kKb);
    return std::to_string(valor / 10) + "," + std::to_string(valor % 10) + (emMb ? " MB" : " KB");
}

std::string TextoDaInstalacaoRecuperada(std::string_view pasta, bool desfeita) {
    return desfeita ? "Uma instalação ou restauração interrompida em " + std::string(pasta) +
                          " foi desfeita: a pasta voltou a ser como era antes dela."
                    : "Uma instalação ou restauração interrompida em " + std::string(pasta) +
                          " foi concluída.";
}

std::string TextoDaInstaladaMaisNova(std::string_view instalada, std::string_view escolhida) {
    return "A versão instalada (" + std::string(instalada) + ") é mais nova que a escolhida (" +
           std::string(escolhida) + ").";
}

// The Pasta stage and any value that no case names fall through to an empty view, so no prefix is
// printed.
std::string_view PrefixoDaEtapa(TEtapaDoPacote etapa) {
    switch (etapa) {
        case TEtapaDoPacote::Download:
            return kPrefixoDoDownload;
        case TEtapaDoPacote::Instalacao:
            return kPrefixoDaInstalacao;
        case TEtapaDoPacote::Pasta:
            break;
    }
    return {};
}

std::string TextoDaListaSalvaEm(std::chrono::system_clock::time_point salvaEm) {
    return TextoDaListaSalva(
        TextoDaHora(std::chrono::system_clock::to_time_t(salvaEm), kFormatoDaHoraEData));
}

std::string TextoDaHora(std::int64_t quando, const char* formato) {
    const auto segundos = static_cast<std::time_t>(quando);
    std::tm local{};
#ifdef _WIN32
    // localtime_s and localtime_r take their arguments in opposite orders. Both fill local with
    // this computer's time.
    localtime_s(&local, &segundos);
#else
    localtime_r(&segundos, &local);
#endif
    char texto[64];
    // strftime returns 0 when the result and its terminator do not fit in the 64 bytes, so a text
    // that long becomes an empty string.
    return std::string(texto, std::strftime(texto, sizeof texto, formato, &local));
}
