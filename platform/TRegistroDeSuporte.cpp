#include "platform/TRegistroDeSuporte.h"

#include "platform/AnexarLinha.h"
#include "platform/CaminhoCompleto.h"
#include "platform/CaminhoUtf8.h"
#include "platform/TTravaExclusiva.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <string_view>
#include <system_error>
#include <utility>

namespace {

// The character at the start of resto when it breaks or reorders the line in a reader: a C1
// control, U+2028/U+2029, or a bidirectional embedding, override or isolate. 0 otherwise.
char32_t Invisivel(std::string_view resto) {
    const auto byte = [&resto](std::size_t i) { return static_cast<unsigned char>(resto[i]); };
    if (resto.size() >= 2 && byte(0) == 0xc2 && byte(1) >= 0x80 && byte(1) <= 0x9f) {
        return byte(1);
    }
    if (resto.size() >= 3 && byte(0) == 0xe2 && (byte(1) & 0xc0) == 0x80 &&
        (byte(2) & 0xc0) == 0x80) {
        const char32_t ponto = 0x2000 | ((byte(1) & 0x3fu) << 6) | (byte(2) & 0x3fu);
        if ((ponto >= 0x2028 && ponto <= 0x202e) || (ponto >= 0x2066 && ponto <= 0x2069)) {
            return ponto;
        }
    }
    return 0;
}

void AnexarEscape(std::string& linha, char prefixo, std::uint32_t valor, int digitos) {
    static constexpr char kHex[] = "0123456789abcdef";
    linha += '\\';
    linha += prefixo;
    for (int digito = digitos - 1; digito >= 0; --digito) {
        linha += kHex[(valor >> (4 * digito)) & 0xf];
    }
}

// Cut where a character starts, so the field stays valid UTF-8.
std::string_view Cortado(std::string_view valor) {
    std::size_t corte = TRegistroDeSuporte::kTamanhoDoCampo;
    while (corte > 0 && (static_cast<unsigned char>(valor[corte]) & 0xc0) == 0x80) {
        --corte;
    }
    return valor.substr(0, corte);
}

void AnexarCampo(std::string& linha, const char* nome, std::string_view valor) {
    const bool longo = valor.size() > TRegistroDeSuporte::kTamanhoDoCampo;
    if (longo) {
        valor = Cortado(valor);
    }
    linha += ' ';
    linha += nome;
    linha += "=\"";
    for (std::size_t i = 0; i < valor.size(); ++i) {
        const char c = valor[i];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            linha += '\\';
            linha += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            AnexarEscape(linha, 'x', byte, 2);
        } else if (const char32_t ponto = Invisivel(valor.substr(i))) {
            AnexarEscape(linha, 'u', ponto, 4);
            i += ponto < 0x100 ? 1 : 2;  // the rest of its two or three bytes
        } else {
            linha += c;
        }
    }
    if (longo) {
        linha += "…";  // support sees the field was cut
    }
    linha += '"';
}

// Only a regular file counts: anything else at the name is neither written nor moved.
bool PassaDoLimite(const std::filesystem::path& arquivo, std::uintmax_t acrescimo,
                   std::uintmax_t limite) {
    std::error_code erro;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(arquivo, erro))) {
        return false;
    }
    const std::uintmax_t tamanho = std::filesystem::file_size(arquivo, erro);
    return !erro && tamanho + acrescimo > limite;
}

}  // namespace

std::string CaminhoNoRegistro(const std::filesystem::path& caminho) {
    if (caminho.empty()) {
        return {};
    }
    std::error_code erro;
    const std::filesystem::path completo = CaminhoCompleto(caminho, erro);
    return Utf8DeCaminho(erro ? caminho : completo);
}

std::string LinhaDoRegistro(const TEntradaDoRegistro& entrada,
                            std::chrono::system_clock::time_point quando) {
    const std::time_t segundos = std::chrono::system_clock::to_time_t(quando);
    std::tm hora{};
#ifdef _WIN32
    gmtime_s(&hora, &segundos);
#else
    gmtime_r(&segundos, &hora);
#endif
    char carimbo[32];
    std::strftime(carimbo, sizeof carimbo, "%Y-%m-%dT%H:%M:%SZ", &hora);
    std::string linha = carimbo;
    AnexarCampo(linha, "acao", entrada.Acao);
    AnexarCampo(linha, "origem", entrada.Origem);
    AnexarCampo(linha, "modo", entrada.Modo);
    AnexarCampo(linha, "tag", entrada.Tag);
    AnexarCampo(linha, "arquivo", entrada.Arquivo);
    AnexarCampo(linha, "pasta", entrada.Pasta);
    AnexarCampo(linha, "copia", entrada.CopiaDeSeguranca);
    if (!entrada.VersaoSubstituida.empty()) {
        AnexarCampo(linha, "versao_substituida", entrada.VersaoSubstituida);
    }
    if (!entrada.VersaoInstalada.empty()) {
        AnexarCampo(linha, "versao_instalada", entrada.VersaoInstalada);
    }
    AnexarCampo(linha, "resultado", entrada.Resultado);
    linha += '\n';
    return linha;
}

TRegistroDeSuporte::TRegistroDeSuporte(std::filesystem::path pasta, std::uintmax_t limite)
    : FPasta(std::move(pasta)), FLimite(limite) {}

void TRegistroDeSuporte::Registrar(const TEntradaDoRegistro& entrada,
                                   std::chrono::system_clock::time_point quando) const {
    if (FPasta.empty()) {
        return;
    }
    const std::string linha = LinhaDoRegistro(entrada, quando);
    std::error_code erro;
    std::filesystem::create_directories(FPasta, erro);
    if (PassaDoLimite(Arquivo(), linha.size(), FLimite) && !Rotacionar(linha.size())) {
        return;
    }
    AnexarLinha(Arquivo(), linha);
}

bool TRegistroDeSuporte::Rotacionar(std::uintmax_t acrescimo) const {
    // Under a lock, and checked again inside it: two writers past the limit at once would
    // otherwise both rotate, the second replacing the older file just made with a new one.
    std::unique_ptr<TTravaExclusiva> trava;
    try {
        trava = TTravaExclusiva::Tentar(FPasta / "korvane.log.lock");
    } catch (const std::system_error&) {
        return false;  // no safe rotation: the line is dropped rather than the cap broken
    }
    // Null: another writer is rotating, and this line goes to the file it leaves at the name.
    if (trava && PassaDoLimite(Arquivo(), acrescimo, FLimite)) {
        std::filesystem::path antigo = Arquivo();
        antigo += ".1";
        std::error_code erro;
        std::filesystem::remove(antigo, erro);
        std::filesystem::rename(Arquivo(), antigo, erro);
    }
    return true;
}
