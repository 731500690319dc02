#include "install/DiarioDaInstalacao.h"

#include "install/Caminhos.h"
#include "install/TPastaDePreparo.h"
#include "net/TextosDeFalha.h"
#include "net/TextosDoNucleo.h"
#include "platform/TArquivoProprio.h"

#include <fstream>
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
        throw std::runtime_error(TextoDoDiarioNaoGravado(TextoDaFalhaDoSistema(erro)));
    }
}

struct TLido {
    TDiarioDaInstalacao Diario;
    bool Concluido = false;
};

std::optional<TLido> Ler(const fs::path& preparo) {
    std::ifstream arquivo(preparo / kDiario, std::ios::binary);
    if (!arquivo) {
        return std::nullopt;
    }
    TLido lido;
    for (std::string linha; std::getline(arquivo, linha);) {
        const auto tab = linha.find('\t');
        const std::string tipo = linha.substr(0, tab);
        const std::string resto = tab == std::string::npos ? "" : linha.substr(tab + 1);
        if (tipo == kFim) {
            lido.Concluido = true;
        } else if (tipo == "copia" && resto.find('\t') != std::string::npos) {
            const auto meio = resto.find('\t');
            lido.Diario.Copia.emplace(resto.substr(0, meio), resto.substr(meio + 1));
        } else if (tipo == "temporario") {
            lido.Diario.Temporario = resto;
        } else if (tipo == "arquivo" || tipo == "pasta" || tipo == "pasta-nova") {
            lido.Diario.Itens.push_back(
                {CaminhoDeUtf8(resto), tipo != "arquivo", tipo == "pasta-nova"});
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
        throw std::runtime_error(Utf8DeCaminho(para) + ": " + TextoDaFalhaDoSistema(erro));
    }
}

void Remover(const fs::path& caminho) {
    std::error_code erro;
    fs::remove(caminho, erro);
    if (erro) {
        throw std::runtime_error(Utf8DeCaminho(caminho) + ": " + TextoDaFalhaDoSistema(erro));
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

void RecuperarInstalacoesInterrompidas(const fs::path& pasta) {
    std::vector<fs::directory_entry> entradas;
    std::error_code erro;
    for (fs::directory_iterator item(pasta, erro), fim; !erro && item != fim;
         item.increment(erro)) {
        entradas.push_back(*item);
    }
    for (const auto& entrada : entradas) {
        std::error_code ignorado;
        if (!EhNomeDePreparo(entrada.path().filename()) || entrada.is_symlink(ignorado) ||
            !entrada.is_directory(ignorado)) {
            continue;
        }
        if (const auto lido = Ler(entrada.path()); lido && !lido->Concluido) {
            try {
                Desfazer(pasta, entrada.path(), lido->Diario);
            } catch (const std::exception& falha) {
                throw std::runtime_error(TextoDaInstalacaoNaoDesfeita(falha.what()));
            }
        }
        fs::remove_all(entrada.path(), ignorado);
    }
}
