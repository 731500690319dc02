/*
 * Moves an application's executable aside under a timestamped backup name during an installation,
 * and puts it back unless told to keep the new one. ExecutavelDoModo and NomeDaCopiaDeSeguranca
 * build the backup's name. Prevista checks beforehand, and the constructor moves the file without
 * overwriting. Manter, Devolver or the destructor then settle it. FDevolver is set only after a
 * successful move and cleared by Manter and Devolver, so the move back happens at most once.
 */
#include "install/TCopiaDeSeguranca.h"

#include "catalog/HoraLocal.h"
#include "net/TErroDoNucleo.h"
#include "platform/ArquivosCompartilhados.h"

#include <system_error>
#include <utility>

namespace {

// Only the file name goes into the message; its UTF-8 bytes are copied as they are into a
// std::string.
[[noreturn]] void CopiaJaExistente(const std::filesystem::path& copia) {
    const std::u8string nome = copia.filename().u8string();
    throw TErroDoNucleo(TCodigoDaFalha::CopiaJaExistente, {std::string(nome.begin(), nome.end())});
}

}  // namespace

std::optional<TExecutavelPrincipal> ExecutavelDoModo(TAppMode modo) {
    const auto& executavel = DefinicaoDoModo(modo).Executavel;
    if (!executavel) {
        return std::nullopt;
    }
    return TExecutavelPrincipal{std::string(executavel->Nome), std::string(executavel->Prefixo)};
}

std::string NomeDaCopiaDeSeguranca(const TExecutavelPrincipal& executavel,
                                   std::chrono::system_clock::time_point quando) {
    // yyyymmdd_hhmmss is 15 characters, which with the terminator fill carimbo exactly for a
    // four-digit year.
    const std::tm hora = HoraLocal(quando);
    char carimbo[16];
    std::strftime(carimbo, sizeof carimbo, "%Y%m%d_%H%M%S", &hora);
    return executavel.Prefixo + carimbo + ".exe";
}

bool TCopiaDeSeguranca::Prevista(const std::filesystem::path& principal,
                                 const std::filesystem::path& copia) {
    std::error_code erro;
    // An error while checking counts as absent: nothing is moved and no backup is made.
    if (!std::filesystem::exists(principal, erro)) {
        return false;
    }
    // An error here counts as free; the constructor's non-overwriting move still refuses a taken
    // name.
    if (std::filesystem::exists(copia, erro)) {
        CopiaJaExistente(copia);
    }
    return true;
}

TCopiaDeSeguranca::TCopiaDeSeguranca(std::filesystem::path principal, std::filesystem::path copia)
    : FPrincipal(std::move(principal)), FCopia(std::move(copia)) {
    if (!Prevista(FPrincipal, FCopia)) {
        return;
    }
    // The name may be taken since Prevista looked, or by a link it looks through: never replaced.
    if (const std::error_code erro = MoverSemSobrescrever(FPrincipal, FCopia)) {
        if (erro == std::errc::file_exists) {
            CopiaJaExistente(FCopia);
        }
        throw TErroDoNucleo(FalhaDoSistema(erro));
    }
    FDevolver = true;
}

// Errors are swallowed, since a destructor cannot report them; the executable then stays under the
// backup name.
TCopiaDeSeguranca::~TCopiaDeSeguranca() {
    if (FDevolver) {
        std::error_code ignorado;
        std::filesystem::rename(FCopia, FPrincipal, ignorado);
    }
}

void TCopiaDeSeguranca::Devolver(const TFalha& falha) {
    if (!FDevolver) {
        return;
    }
    // Cleared before trying, so a failed move back is reported here once and the destructor does
    // not retry it.
    FDevolver = false;
    std::error_code erro;
    std::filesystem::rename(FCopia, FPrincipal, erro);
    if (erro) {
        const auto nome = [](const std::filesystem::path& caminho) {
            const std::u8string utf8 = caminho.filename().u8string();
            return std::string(utf8.begin(), utf8.end());
        };
        throw TErroDoNucleo(TCodigoDaFalha::ExecutavelNaoRestaurado,
                            {nome(FPrincipal), nome(FCopia), erro.message()}, falha);
    }
}
