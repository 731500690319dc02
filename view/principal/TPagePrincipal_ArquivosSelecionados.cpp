#include "view/principal/TPagePrincipal.h"

#include "frame/addons/TFrameAddons.h"
#include "frame/drivers/TFrameDrivers.h"
#include "frame/instaladores/TFrameInstaladores.h"
#include "install/BaixarArquivo.h"
#include "install/Caminhos.h"

#include <QDir>

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace {

QString ComSeparadorNoFim(QString pasta) {
    if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QDir::separator())) {
        pasta += QDir::separator();
    }
    return pasta;
}

// Fetches each file into pasta in order and throws at the first failure, so the files after it
// are never requested. aoComecar shows the file about to start; false when the window closes.
using TAoComecarArquivo =
    std::function<bool(const std::string& nome, std::size_t numero, std::size_t total)>;

bool BaixarUmAUm(THttpClient& cliente, const std::vector<TAssetInfo>& arquivos,
                 const std::filesystem::path& pasta, const THttpClient::TProgresso& progresso,
                 const TAoComecarArquivo& aoComecar) {
    for (std::size_t i = 0; i < arquivos.size(); ++i) {
        const TAssetInfo& item = arquivos[i];
        if (!aoComecar(item.Nome, i + 1, arquivos.size())) {
            return false;
        }
        BaixarArquivo(cliente, item.Url, CaminhoNaPasta(pasta, item.Nome), item.Digest, progresso);
    }
    return true;
}

}  // namespace

std::vector<const TAssetInfo*> TPagePrincipal::ArquivosMarcados(const TReleaseInfo& release) const {
    const TFrameDeArquivos* frame = FrameDoModo();
    std::vector<const TAssetInfo*> marcados;
    if (frame == nullptr) {
        return marcados;
    }
    const auto& linhas = frame->FileKeyTable();
    for (const auto& arquivo : release.Assets) {
        // Once per file, however many ticked boxes it matches.
        if (std::any_of(linhas.begin(), linhas.end(), [&](const TLinhaDeArquivo& linha) {
                return DeveBaixar(linha.Chave, linha.Caixa, *arquivo);
            })) {
            marcados.push_back(arquivo.get());
        }
    }
    return marcados;
}

void TPagePrincipal::BaixarArquivosMultiplos(const TReleaseInfo& release) {
    const std::vector<const TAssetInfo*> marcados = ArquivosMarcados(release);
    if (marcados.empty()) {
        FMensagens->Informar(QStringLiteral("Nenhum arquivo selecionado para download."));
        HabilitarBaixar(true);
        DefinirCaptionBaixar(QStringLiteral("Baixar Selecionados"));
        return;
    }
    const QString destino = ComSeparadorNoFim(PastaDeInstalacao());
    // Copies of the records, which stay in the catalogue: a worker let go at close must not
    // read a catalogue freed with the window.
    std::vector<TAssetInfo> arquivos;
    for (const TAssetInfo* arquivo : marcados) {
        arquivos.push_back(*arquivo);
    }
    const TAoComecarArquivo aoComecar =
        [ponte = FPonte, this](const std::string& nome, std::size_t numero, std::size_t total) {
            const QString texto = QStringLiteral("Baixando %1 (%2/%3)")
                                      .arg(QString::fromStdString(nome), QString::number(numero),
                                           QString::number(total));
            return ponte.Executar([this, texto] {
                DefinirStatus(texto);
                DefinirCaptionBaixar(QStringLiteral("Baixando..."));
                FLastProgress = -1;
                DefinirLarguraDoPreenchimento(0);
                AtualizarPorcentagem(0);
            });
        };
    auto trabalho = [ponte = FPonte, cliente = FClient, arquivos = std::move(arquivos), destino,
                     progresso = ProgressoPelaPonte(), aoComecar, this] {
        try {
            const std::filesystem::path pasta = CaminhoDeUtf8(destino.toStdString());
            // Not examined: a folder still missing fails the first file with a clear message.
            std::error_code ignorado;
            std::filesystem::create_directories(pasta, ignorado);
            if (BaixarUmAUm(*cliente, arquivos, pasta, progresso, aoComecar)) {
                ponte.Executar([this, destino] { ConcluirArquivos(destino); });
            }
        } catch (const std::exception& erro) {
            ponte.Executar([this, texto = QString::fromStdString(erro.what())] {
                MostrarFalhaDosArquivos(texto);
            });
        }
    };
    try {
        IniciarTrabalho(std::move(trabalho));
    } catch (const std::exception& erro) {
        MostrarFalhaDosArquivos(QString::fromStdString(erro.what()));
    }
}

void TPagePrincipal::ConcluirArquivos(const QString& destino) {
    DefinirStatus(QStringLiteral("Concluído!"));
    AtualizarPorcentagem(1);
    DefinirLarguraDoPreenchimento(LarguraDaTrilha());
    DefinirCaptionBaixar(QStringLiteral("Pronto"));
    HabilitarBaixar(true);
    FMensagens->Informar(QStringLiteral("Arquivos baixados com sucesso em: \r\n") + destino);
}

void TPagePrincipal::MostrarFalhaDosArquivos(const QString& mensagem) {
    FMensagens->Informar(QStringLiteral("Erro ao baixar arquivos: ") + mensagem);
    DefinirCaptionBaixar(QStringLiteral("Tentar Novamente"));
    HabilitarBaixar(true);
}
