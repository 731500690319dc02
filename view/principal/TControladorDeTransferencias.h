#pragma once

#include "install/TEventosDoPacote.h"
#include "net/TFalha.h"
#include "platform/TRegistroDeSuporte.h"
#include "view/principal/TRecursosDaJanela.h"

#include "catalog/TAppMode.h"
#include "catalog/TReleaseInfo.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <memory>
#include <vector>

class TBotaoDeAcao;
class TIndicadorDeProgresso;
class TPacoteBaixado;
class TTrabalhoDoPacote;

// What was true at a press of the action button, gathered by the window from its parts.
struct TPressaoDoBotao {
    const TReleaseInfo& Release;  // the selected one
    TAppMode Modo;
    std::filesystem::path Pasta;
    std::vector<const TAssetInfo*> Marcados;  // the files the ticked boxes match
};

// What a press of the action button starts: the package of the system and order-pad modes,
// installed on the UI thread once its worker has downloaded it, or the ticked files of the
// panels, as the mode's row says. It fixes every input at the press and shows the job's
// events on the indicator and the button.
class TControladorDeTransferencias : public QObject {
    Q_OBJECT
public:
    TControladorDeTransferencias(TRecursosDaJanela recursos, TIndicadorDeProgresso& progresso,
                                 TBotaoDeAcao& botao);
    ~TControladorDeTransferencias() override;

    void BaixarVersaoSelecionada(const TPressaoDoBotao& pressao);
    void BaixarArquivosMultiplos(const TPressaoDoBotao& pressao);
    // The hand-over of a downloaded package, posted by its worker.
    void OnDownloadFinish();
    // Installs the package downloaded for the last press, as fixed then (mode, file, folder).
    // False when nothing was installed; the user has been told why.
    bool InstalarArquivoBaixado();
    // After a transfer ended, another release or mode brings back the idle indicator and
    // button, so no "Concluído!" stays over a release that was not installed.
    void VoltarAoRepouso();
    // A package or the ticked files are on their way (the self-update is not one of these).
    bool EmAndamento() const { return FEmAndamento; }
    // The window closes on a running transfer: support reads that it was cut short.
    void RegistrarCancelamento();

signals:
    // A transfer started or ended; the end is told before its message is shown.
    void AndamentoMudou(bool emAndamento);

signals:
    // A package went into the folder: what it holds has changed.
    void PacoteInstalado();

private:
    class TAvisosDoPacote;
    class TAvisosDaInstalacao;
    class TAvisosDosArquivos;

    void DefinirEmAndamento(bool emAndamento);

    void BaixarPacote(const TPressaoDoBotao& pressao);
    void MostrarFalhaDoPacote(TEtapaDoPacote etapa, const TFalha& falha);
    void ConcluirArquivos(const QString& destino);
    void MostrarFalhaDosArquivos(const TFalha& falha);
    // The support log's line for the last press, with how it ended.
    void RegistrarFim(const std::string& resultado, const std::string& copia = {});

    TRecursosDaJanela FRecursos;
    TIndicadorDeProgresso& FProgresso;
    TBotaoDeAcao& FBotao;
    // The package job of the last press; the installation runs on the UI thread after it.
    std::shared_ptr<const TTrabalhoDoPacote> FPacote;
    // What its worker downloaded and checked, handed over still open and locked until it is
    // installed, so nothing put at its name in between is installed.
    std::shared_ptr<const TPacoteBaixado> FPacoteBaixado;
    TEntradaDoRegistro FRegistroDaPressao;  // what the last press asked for
    bool FEmAndamento = false;
};
