#pragma once

#include "catalog/TAssetInfo.h"
#include "catalog/TReleaseInfo.h"
#include "platform/TConfiguracao.h"
#include "view/ponte/TPonteUi.h"
#include "view/ponte/TTrabalhadores.h"
#include "view/principal/TMensagens.h"
#include "view/principal/TRecursosDaJanela.h"

#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>

class QCheckBox;
class TBotaoDeAcao;
class TCabecalho;
class TCampoDePasta;
class TControladorDaAtualizacao;
class TControladorDeTransferencias;
class TIndicadorDeProgresso;
class TLinkDeSuporte;
class TListaDeVersoes;
class TSecaoDaVersao;
class TSeletorDeModo;
struct TControles;

// The program's only window. Its parts each build and own their area; the window docks them,
// lends them the messages, the hand-over and the workers, and routes their signals: the parts
// do not know each other. Everything here runs on the UI thread.
class TPagePrincipal : public QWidget {
    Q_OBJECT
public:
    TPagePrincipal(TConfiguracao config, std::unique_ptr<TMensagens> mensagens,
                   QWidget* parent = nullptr);
    ~TPagePrincipal() override;

    // The names the window's behaviour is known by, kept callable on the window.
    void lblBaixarClick();
    void BaixarVersaoSelecionada();
    void OnDownloadFinish();
    bool InstalarArquivoBaixado();
    void RealizarUpdateSelf(const std::string& AUrl);
    void AplicarUpdateSelf(const std::filesystem::path& novoExecutavel);
    void PreencherComboVersoes();
    void cbbSelecionarChange();
    bool DeveBaixar(const QString& key, const QCheckBox* box, const TAssetInfo& file) const;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    // F5 lists again whenever no transfer runs.
    void keyPressEvent(QKeyEvent* evento) override;

private:
    TRecursosDaJanela Recursos();
    void LigarPartes();
    // The idle indicator and button; over an incomplete listing the button offers to list
    // again.
    void VoltarAoRepouso();

    // The installed version of the shown mode's executable in the chosen folder, to the list.
    void MostrarVersaoInstalada();
    // Asks before a release that is not newer than the installed executable; false: No.
    bool ConfirmarVersaoEscolhida(const TReleaseInfo& release);
    void FormShow();
    // Before anything else, what a killed installation left in the folder is put right.
    void RecuperarPastaDeInstalacao();
    // Stops the workers before anything they hand over could meet a closed window.
    void Encerrar();

    const TConfiguracao FConfig;
    std::unique_ptr<TMensagens> FMensagens;
    TPonteUi FPonte;
    TTrabalhadores FTrabalhadores;
    // The parts are widgets, owned by the window's tree of children.
    TListaDeVersoes* FVersoes;
    TLinkDeSuporte* FLink;
    TCabecalho* FCabecalho;
    TSeletorDeModo* FModos;
    TCampoDePasta* FPasta;
    TSecaoDaVersao* FSecao;
    TIndicadorDeProgresso* FProgresso;
    TBotaoDeAcao* FBotao;
    std::unique_ptr<TControles> FUi;
    std::unique_ptr<TControladorDeTransferencias> FTransferencias;
    std::unique_ptr<TControladorDaAtualizacao> FAtualizacao;
    bool FMostrada = false;
    bool FEncerrada = false;
};
