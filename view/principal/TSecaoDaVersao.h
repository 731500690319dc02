#pragma once

#include "catalog/TAppMode.h"
#include "catalog/TReleaseInfo.h"
#include "view/componentes/TPainel.h"

#include <QString>

#include <memory>
#include <vector>

class QCheckBox;
class TFrameDeArquivos;
class TNotasDaVersao;

// pnlSection: the description box and, over it, the file panel of the mode shown, one panel
// per row of the table of modes that has boxes.
class TSecaoDaVersao : public TPainel {
    Q_OBJECT
public:
    explicit TSecaoDaVersao(QWidget* parent);

    // At the first show, once the section has the window's colours.
    void CriarFrames();
    // Hides every panel, then clears and shows the mode's, if it has one.
    void MostrarModo(TAppMode modo);
    // The release chosen in the list, or none: its notes, or the panel's boxes set from its
    // files.
    void MostrarVersao(const TReleaseInfo* release);
    // The boxes of the current panel that release carries a file for, enabled and ticked.
    void AtualizarChecksDaVersao(const TReleaseInfo& release);
    void HabilitarCheckPorAsset(QCheckBox* box, const QString& key,
                                const std::vector<std::unique_ptr<TAssetInfo>>& files);
    bool DeveBaixar(const QString& key, const QCheckBox* box, const TAssetInfo& file) const;
    // Every enabled box of every panel, hidden ones included, but excluded.
    void MarcarCheckBoxes(QWidget* container, bool value, const QWidget* excluded);
    void MarcarTudo(bool value);
    // The files of release that a ticked box of the current panel matches, each once.
    std::vector<const TAssetInfo*> ArquivosMarcados(const TReleaseInfo& release) const;

signals:
    // Whether a panel is shown and its every enabled box is ticked: what "Marcar tudo" shows.
    void CaixasMudaram(bool painelMostrado, bool todasMarcadas);

private:
    // The file panel of the mode shown; null in the modes without one.
    TFrameDeArquivos* FrameDoModo() const;
    void AvisarCaixas();

    TNotasDaVersao* reDescricao;
    std::vector<TFrameDeArquivos*> FFrames;  // in the table's order; null for no boxes
    TAppMode FModo = TAppMode::amSistema;
};
