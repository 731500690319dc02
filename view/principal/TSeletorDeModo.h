#pragma once

#include "catalog/TAppMode.h"
#include "catalog/TReleaseInfo.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QCheckBox;
class QToolButton;
class QWidget;
class TFrameDeArquivos;
class TPainel;
struct TControles;

// The mode buttons, the current mode, the file panels and "Marcar tudo", all from the table
// of modes.
class TSeletorDeModo : public QObject {
    Q_OBJECT
public:
    explicit TSeletorDeModo(const TControles& ui);

    TAppMode Modo() const { return FCurrentMode; }
    const TDefinicaoDoModo& Definicao() const { return DefinicaoDoModo(FCurrentMode); }
    // At the first show: the panels, then the system mode.
    void MostrarModoInicial();
    void btnModeChangeClick(QObject* sender);
    void AtualizarModoUI();
    void CriarFrames();
    // The boxes of the current panel that release carries a file for, enabled and ticked.
    void AtualizarChecksDaVersao(const TReleaseInfo& release);
    void HabilitarCheckPorAsset(QCheckBox* box, const QString& key,
                                const std::vector<std::unique_ptr<TAssetInfo>>& files);
    bool DeveBaixar(const QString& key, const QCheckBox* box, const TAssetInfo& file) const;
    void MarcarCheckBoxes(QWidget* container, bool value, const QWidget* excluded);
    void chkMarcarTudoClick();
    // The box shows the panel on screen: ticked when its every enabled box is.
    void AtualizarMarcarTudo();
    // The files of release that a ticked box of the current panel matches, each once.
    std::vector<const TAssetInfo*> ArquivosMarcados(const TReleaseInfo& release) const;
    // The file panel of the current mode; null in the modes without one.
    TFrameDeArquivos* FrameDoModo() const;

signals:
    void ModoMudou();

private:
    // One per mode, in the table's order.
    std::vector<QToolButton*> FBotoes;
    std::vector<TFrameDeArquivos*> FFrames;  // null for the modes without boxes
    QCheckBox* chkMarcarTudo;
    TPainel* pnlSection;
    TAppMode FCurrentMode = TAppMode::amSistema;
};
