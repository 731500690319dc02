#include "install/DiarioDaInstalacao.h"

#include "catalog/TAppMode.h"
#include "install/Caminhos.h"
#include "install/CopiasNaPasta.h"
#include "install/PartesDaEntrada.h"
#include "install/TArquivoTemporario.h"
#include "install/TCopiaDeSeguranca.h"
#include "install/TPastaDePreparo.h"
#include "net/TErroDoNucleo.h"
#include "platform/TArquivoProprio.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kDiario = "diario";
constexpr const char* kFim = "fim";

// One record a line, fields apart by a TAB; names in a package hold neither (they are
// refused with control characters).
std::string Linhas(const TDiarioDaInstalacao& diario) {
    std::ostringstream texto;
    if (diario.Copia) {
        texto << "copia\t" << diario.Copia->first << '\t' << diario.Copia->second << '\n';
    }
    if (diario.Temporario) {
        texto << "temporario\t" << *diario.Temporario << '\n';
    }
    for (const auto& item : diario.Itens) {
        texto << (item.Pasta ? (item.CriaPasta ? "pasta-nova\t" : "pasta\t") : "arquivo\t")
              << Utf8DeCaminho(item.Relativo) << '\n';
    }
    return texto.str();
}

void Acrescentar(const fs::path& preparo, const std::string& texto, bool criar) {
    std::error_code erro;
    try {
        const fs::path caminho = preparo / kDiario;
        auto arquivo = criar ? TArquivoProprio::Criar(caminho) : TArquivoProprio::Reabrir(caminho);
        if (!arquivo) {
            throw std::system_error(std::make_error_code(std::errc::no_such_file_or_directory));
        }
        arquivo->Saida() << texto;
        erro = arquivo->GravarNoDisco();
    } catch (const std::system_error& falha) {
        erro = falha.code();
    }
    if (erro) {
        throw TErroDoNucleo(TCodigoDaFalha::DiarioNaoGravado, {}, FalhaDoSistema(erro));
    }
}

struct TLido {
    TDiarioDaInstalacao Diario;
    bool Concluido = false;
};

// A journal is only ever followed with names an installation itself writes: anyone who can
// write into the folder can plant a staging folder, and its names must not lead out of it.
[[noreturn]] void Recusar(const fs::path& preparo, std::string_view nome) {
    throw TErroDoNucleo(TCodigoDaFalha::DiarioRecusado,
                        {Utf8DeCaminho(preparo), std::string(nome)});
}

fs::path RelativoDaInstalacao(const fs::path& preparo, const std::string& nome) {
    try {
        fs::path relativo;
        for (const auto& parte : PartesDaEntrada(nome)) {
            relativo /= CaminhoDeUtf8(parte);
        }
        if (!relativo.empty()) {
            return relativo;
        }
    } catch (const std::runtime_error&) {
    }
    Recusar(preparo, nome);
}

std::vector<TExecutavelPrincipal> ExecutaveisDosModos() {
    std::vector<TExecutavelPrincipal> executaveis;
    for (const TDefinicaoDoModo& modo : TabelaDeModos()) {
        if (auto executavel = ExecutavelDoModo(modo.Modo)) {
            executaveis.push_back(std::move(*executavel));
        }
    }
    return executaveis;
}

// The executable of a mode and one of its backup names.
bool EhCopiaDaInstalacao(const std::string& principal, const std::string& copia) {
    const auto executaveis = ExecutaveisDosModos();
    return std::any_of(executaveis.begin(), executaveis.end(), [&](const auto& executavel) {
        return executavel.Nome == principal && DataDaCopia(copia, executavel);
    });
}

// The temporary an executable is copied through before its rename.
bool EhTemporarioDaInstalacao(const fs::path& pasta, const std::string& nome) {
    const auto executaveis = ExecutaveisDosModos();
    return std::any_of(executaveis.begin(), executaveis.end(), [&](const auto& executavel) {
        return Utf8DeCaminho(CaminhoTemporarioDe(pasta / executavel.Nome).filename()) == nome;
    });
}

// A folder step that is a link (planted after the journal was) would carry a rename or a
// removal out of the folder although every name is plain.
bool PassaPorLigacao(const fs::path& raiz, const fs::path& relativo) {
    fs::path atual = raiz;
    for (auto parte = relativo.begin(); parte != relativo.end(); ++parte) {
        if (std::next(parte) == relativo.end()) {
            break;
        }
        atual /= *parte;
        std::error_code erro;
        if (fs::is_symlink(fs::symlink_status(atual, erro))) {
            return true;
        }
    }
    return false;
}

std::optional<TLido> Ler(const fs::path& pasta, const fs::path& preparo) {
    std::ifstream arquivo(preparo / kDiario, std::ios::binary);
    if (!arquivo) {
        return std::nullopt;
    }
    TLido lido;
    for (std::string linha; std::getline(arquivo, linha);) {
        // A line without its end was being written when the process died: nothing after the
        // journal's own write has happened yet, or it is the "fim" that did not get written,
        // and its name may be a shorter one's that an installation never touched.
        if (arquivo.eof()) {
            break;
        }
        const auto tab = linha.find('\t');
        const std::string tipo = linha.substr(0, tab);
        const std::string resto = tab == std::string::npos ? "" : linha.substr(tab + 1);
        if (tipo == kFim) {
            lido.Concluido = true;
        } else if (tipo == "copia") {
            const auto meio = resto.find('\t');
            const std::string principal = resto.substr(0, meio);
            const std::string copia = meio == std::string::npos ? "" : resto.substr(meio + 1);
            if (!EhCopiaDaInstalacao(principal, copia)) {
                Recusar(preparo, resto);
            }
            lido.Diario.Copia.emplace(principal, copia);
        } else if (tipo == "temporario") {
            if (!EhTemporarioDaInstalacao(pasta, resto)) {
                Recusar(preparo, resto);
            }
            lido.Diario.Temporario = resto;
        } else if (tipo == "arquivo" || tipo == "pasta" || tipo == "pasta-nova") {
            const fs::path relativo = RelativoDaInstalacao(preparo, resto);
            if (PassaPorLigacao(pasta, relativo) ||
                PassaPorLigacao(preparo, fs::path("novos") / relativo) ||
                PassaPorLigacao(preparo, fs::path("antigos") / relativo)) {
                Recusar(preparo, resto);
            }
            lido.Diario.Itens.push_back({relativo, tipo != "arquivo", tipo == "pasta-nova"});
        }
    }
    return lido;
}

bool Existe(const fs::path& caminho) {
    std::error_code erro;
    return fs::exists(fs::symlink_status(caminho, erro));
}

void Renomear(const fs::path& de, const fs::path& para) {
    std::error_code erro;
    fs::rename(de, para, erro);
    if (erro) {
        throw TErroDoNucleo(TCodigoDaFalha::CaminhoComErro, {Utf8DeCaminho(para)},
                            FalhaDoSistema(erro));
    }
}

void Remover(const fs::path& caminho) {
    std::error_code erro;
    fs::remove(caminho, erro);
    if (erro) {
        throw TErroDoNucleo(TCodigoDaFalha::CaminhoComErro, {Utf8DeCaminho(caminho)},
                            FalhaDoSistema(erro));
    }
}

// In reverse: a new file in place (gone from "novos") leaves, the old one comes back, the
// folders made for the package go, and the backup becomes the main executable again.
void Desfazer(const fs::path& pasta, const fs::path& preparo, const TDiarioDaInstalacao& diario) {
    for (auto item = diario.Itens.rbegin(); item != diario.Itens.rend(); ++item) {
        const fs::path destino = pasta / item->Relativo;
        if (item->Pasta) {
            if (item->CriaPasta) {
                std::error_code ignorado;  // not empty: something of the technician's is in it
                fs::remove(destino, ignorado);
            }
            continue;
        }
        if (!Existe(preparo / "novos" / item->Relativo) && Existe(destino)) {
            Remover(destino);
        }
        if (Existe(preparo / "antigos" / item->Relativo)) {
            Renomear(preparo / "antigos" / item->Relativo, destino);
        }
    }
    if (diario.Temporario) {
        std::error_code ignorado;
        fs::remove(pasta / CaminhoDeUtf8(*diario.Temporario), ignorado);
    }
    if (diario.Copia && Existe(pasta / CaminhoDeUtf8(diario.Copia->second))) {
        const fs::path principal = pasta / CaminhoDeUtf8(diario.Copia->first);
        if (Existe(principal)) {
            Remover(principal);
        }
        Renomear(pasta / CaminhoDeUtf8(diario.Copia->second), principal);
    }
}

}  // namespace

void EscreverDiario(const fs::path& preparo, const TDiarioDaInstalacao& diario) {
    Acrescentar(preparo, Linhas(diario), true);
}

void ConcluirDiario(const fs::path& preparo) {
    Acrescentar(preparo, std::string(kFim) + "\n", false);
}

TInstalacoesRecuperadas RecuperarInstalacoesInterrompidas(const fs::path& pasta) {
    std::vector<fs::path> preparos;
    std::error_code erro;
    for (fs::directory_iterator item(pasta, erro), fim; !erro && item != fim;
         item.increment(erro)) {
        std::error_code ignorado;
        if (EhNomeDePreparo(item->path().filename()) && !item->is_symlink(ignorado) &&
            item->is_directory(ignorado)) {
            preparos.push_back(item->path());
        }
    }
    // Every journal is read before any is followed, so a refused one leaves all as it was.
    std::vector<std::pair<fs::path, std::optional<TLido>>> lidos;
    for (const auto& preparo : preparos) {
        lidos.emplace_back(preparo, Ler(pasta, preparo));
    }
    TInstalacoesRecuperadas recuperadas;
    for (const auto& [preparo, lido] : lidos) {
        if (lido && !lido->Concluido) {
            try {
                Desfazer(pasta, preparo, lido->Diario);
            } catch (const std::exception& falha) {
                throw TErroDoNucleo(TCodigoDaFalha::InstalacaoNaoDesfeita, {}, FalhaDe(falha));
            }
            ++recuperadas.Desfeitas;
        } else if (lido) {
            ++recuperadas.Concluidas;
        }
        std::error_code ignorado;
        fs::remove_all(preparo, ignorado);
    }
    return recuperadas;
}
