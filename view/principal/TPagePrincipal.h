#pragma once

#include "catalog/TCatalogo.h"
#include "catalog/TLeitorDePagina.h"
#include "install/TEventosDoPacote.h"
#include "net/TCancelamento.h"
#include "net/THttpConfig.h"
#include "platform/TConfiguracao.h"
#include "platform/TRegistroDeSuporte.h"
#include "view/ponte/TPonteUi.h"
#include "view/ponte/TTrabalhadores.h"
#include "view/principal/TMensagens.h"

#include <QColor>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TNotasDaVersao;
class QTimer;
class QToolButton;
class TEventosDoMouse;
class TFrameAddons;
class TFrameDeArquivos;
class TFrameDrivers;
class TFrameInstaladores;
class THttpClient;
class TImagem;
class TPainel;
class TShape;
class TTrabalhoDoPacote;

// The program's only window. Its methods are split by concern over several sources:
// layout and decorations, progress indicator, modes and version list; the transfers and the
// self-update add theirs. Everything here runs on the UI thread; workers reach the window only
// through Ponte().
class TPagePrincipal : public QWidget {
    Q_OBJECT
public:
    TPagePrincipal(TConfiguracao config, std::unique_ptr<TMensagens> mensagens,
                   QWidget* parent = nullptr);
    ~TPagePrincipal() override;

    // Progress indicator.
    void ResetarProgresso();
    void AtualizarProgressoInstantaneo(std::int64_t atual, std::int64_t total);
    void DefinirProgressoSuave(std::int64_t atual, std::int64_t total);
    void TimerTimer();
    void AtualizarPorcentagem(double fracao);
    // A download's receive-progress handler; at most one update per whole percent.
    void OnDownloadProgress(std::int64_t contentLength, std::int64_t readCount);

    // Modes, version list and file panels.
    void btnModeChangeClick(QObject* sender);
    void AtualizarModoUI();
    void PreencherComboVersoes();
    void cbbSelecionarChange();
    void CriarFrames();
    void AtualizarChecksDaVersao();
    void HabilitarCheckPorAsset(QCheckBox* box, const QString& key,
                                const std::vector<std::unique_ptr<TAssetInfo>>& files);
    bool DeveBaixar(const QString& key, const QCheckBox* box, const TAssetInfo& file) const;
    void MarcarCheckBoxes(QWidget* container, bool value, const QWidget* excluded);
    void chkMarcarTudoClick();
    // The box shows the panel on screen: ticked when its every enabled box is.
    void AtualizarMarcarTudo();
    // After a transfer ended, another release or mode brings back the idle indicator and
    // button, so no "Concluído!" stays over a release that was not installed.
    void VoltarAoRepouso();
    // Null when no entry is selected or the entry carries no release.
    const TReleaseInfo* ReleaseSelecionada() const;

    // Decorations.
    void PintarShape(TShape* shape, const QColor& fill, const QColor& outline);
    void imgDiretorioMouseEnter();
    void imgDiretorioMouseLeave();
    void imgDiretorioClick();
    void lblBaixarMouseEnter();
    void lblBaixarMouseLeave();
    void linkSuporteMouseEnter();
    void linkSuporteMouseLeave();
    void linkSuporteClick();

    // What the transfers and the self-update use.
    void DefinirStatus(const QString& texto);
    QString PastaDeInstalacao() const;
    void HabilitarBaixar(bool habilitado);
    void DefinirCaptionBaixar(const QString& caption);
    TMensagens& Mensagens() { return *FMensagens; }
    const TPonteUi& Ponte() const { return FPonte; }
    // Starts a worker for one job, cancelled when the window closes; it must reach the window
    // only through Ponte().
    void IniciarTrabalho(std::function<void(const TCancelamento&)> trabalho);
    // Self-update. The listing found a newer manager build: ask once, then replace this
    // program with it.
    void OfertarAtualizacao(const TBuildDoGerenciador& build);
    void RealizarUpdateSelf(const std::string& AUrl);
    // Writes and starts the swap script, then ends the program; throws when the script cannot
    // be written, and then nothing is started.
    void AplicarUpdateSelf(const std::filesystem::path& novoExecutavel);

    // Transfers: the action button, the package and its installation, the ticked files.
    void lblBaixarClick();
    void BaixarVersaoSelecionada();
    void BaixarArquivosMultiplos(const TReleaseInfo& release);
    // The hand-over of a downloaded package, posted by its worker.
    void OnDownloadFinish();
    // Installs the package downloaded for the last press, as fixed then (mode, file, folder).
    // False when nothing was installed; the user has been told why.
    bool InstalarArquivoBaixado();
    // The support log's line for the last press, with how it ended.
    void RegistrarFim(const std::string& resultado, const std::string& copia = {});

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    class TEventosDaListagem;
    class TAvisosDoPacote;
    class TAvisosDosArquivos;
    class TAvisosDaAtualizacao;

    TAppMode FCurrentMode = TAppMode::amSistema;
    std::unique_ptr<TCatalogo> FReleases;
    // The listing's; shared with its worker, so one let go at close never outlives it.
    std::shared_ptr<THttpClient> FClient;
    int FLastProgress = -1;
    int FAlvoLargura = 0;
    // The package job of the last press; the installation runs on the UI thread after it.
    std::shared_ptr<const TTrabalhoDoPacote> FPacote;
    TEntradaDoRegistro FRegistroDaPressao;  // what the last press asked for
    std::string FUrlUpdate;
    std::string FDigestUpdate;
    bool FAtualizacaoOfertada = false;
    TFrameInstaladores* FFrameInstaladores = nullptr;
    TFrameDrivers* FFrameDrivers = nullptr;
    TFrameAddons* FFrameAddons = nullptr;

    TPainel* pnlMaster;
    QLabel* linkSuporte;
    QLabel* Label1;
    TPainel* pnlContainer;
    TPainel* pnlHeader;
    TPainel* pnlTitle;
    QCheckBox* chkMarcarTudo;
    TPainel* pnlLogo;
    TImagem* imgLogo;
    TPainel* pnlMain;
    TPainel* pnlActions;
    TPainel* pnlMode;
    QToolButton* btnModeSystem;
    QToolButton* btnInstaladores;
    QToolButton* btnDrivers;
    QToolButton* btnModeAddons;
    QToolButton* btnComandas;
    TPainel* pnlDiretorio;
    TPainel* pnlDiretorioTitle;
    TPainel* pnlActionsDiretorio;
    TPainel* pnlEditDiretorio;
    TShape* shapeEditDiretorio;
    QLineEdit* editDiretorio;
    TPainel* pnlButtonDiretorio;
    TShape* shapeBtnDiretorio;
    TImagem* imgDiretorio;
    TPainel* pnlSelecionarVersao;
    TPainel* pnlTitleSelecionarVersap;
    TPainel* pnlActionsSelecionarVersao;
    QComboBox* cbbSelecionar;
    TPainel* pnlSection;
    TNotasDaVersao* reDescricao;
    TPainel* pnlProgressBar;
    TPainel* pnlHeaderProgress;
    TPainel* pnlTitleProgress;
    TPainel* pnlTitlePorcentagem;
    TPainel* pnlProgressAction;
    TShape* shapeProgressBar;
    TShape* shapeProgress;
    TShape* shapeLinha;
    TPainel* pnlBotoes;
    TPainel* pnlBtnBaixar;
    TShape* shapeBaixar;
    TImagem* imgBaixar;
    QLabel* lblBaixar;
    QTimer* Timer;
    // lblBaixar's clicks: connect Clicou to the download action.
    TEventosDoMouse* FEventosBaixar;

    void CriarControles();
    void CriarCabecalho();
    void CriarModos();
    void CriarDiretorio();
    void CriarSelecaoDeVersao();
    void CriarSecao();
    void CriarProgresso();
    void CriarBotoes();
    void LigarEventos();

    void FormShow();
    void ConfigurarClienteHTTP();
    // Every client of the window's: its User-Agent and time-outs, the token, the proxies.
    THttpConfig ConfigHttp() const;
    void IniciarListagem();
    void FormDestroy();
    // Stops the workers before anything they hand over could meet a closed window.
    void Encerrar();

    void ReceberCatalogo(std::unique_ptr<TCatalogo> catalogo);
    void ReceberFalha(const QString& mensagem, std::unique_ptr<TCatalogo> parcial);
    int LarguraDaTrilha() const;
    void DefinirLarguraDoPreenchimento(int largura);

    void BaixarPacote(const TReleaseInfo& release);
    void MostrarFalhaDoPacote(TEtapaDoPacote etapa, const QString& mensagem);
    void ConcluirArquivos(const QString& destino);
    void MostrarFalhaDosArquivos(const QString& mensagem);
    std::vector<const TAssetInfo*> ArquivosMarcados(const TReleaseInfo& release) const;
    // The file panel of the current mode; null in the modes without one.
    TFrameDeArquivos* FrameDoModo() const;

    const TConfiguracao FConfig;
    std::unique_ptr<TMensagens> FMensagens;
    TPonteUi FPonte;
    TTrabalhadores FTrabalhadores;
    bool FMostrada = false;
    bool FEncerrada = false;
};
