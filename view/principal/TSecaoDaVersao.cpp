/*
 * Builds the release section: a read-only notes box and, over it, one file panel per mode that has
 * boxes, with only the current mode's panel visible. MostrarModo switches panels, MostrarVersao
 * fills the notes or sets the boxes from the release's files, and ArquivosMarcados reads the
 * ticked boxes back as the files to fetch. Mode switches, box clicks and box refreshes all end in
 * AvisarCaixas, which emits CaixasMudaram. FFrames is indexed by the mode's numeric value, so the
 * enum and the table order must match.
 */
#include "view/principal/TSecaoDaVersao.h"

#include "platform/AbrirEndereco.h"
#include "view/componentes/CorDoTexto.h"
#include "view/componentes/Cores.h"
#include "view/componentes/Fontes.h"
#include "view/componentes/TNotasDaVersao.h"
#include "view/paineis/TFrameDeArquivos.h"

#include <QCheckBox>

#include <algorithm>

TSecaoDaVersao::TSecaoDaVersao(QWidget* parent)
    : TPainel(QStringLiteral("pnlSection"), parent),
      reDescricao(new TNotasDaVersao(this)),
      FFrames(TabelaDeModos().size(), nullptr) {
    reDescricao->setObjectName(QStringLiteral("reDescricao"));
    reDescricao->setReadOnly(true);
    reDescricao->setAcceptRichText(false);
    reDescricao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reDescricao->setFont(FonteTahoma(16));
    DefinirCorDoTexto(reDescricao, Cores::CinzaMedio);
    reDescricao->setGeometry(0, 9, 750, 89);
    connect(reDescricao, &TNotasDaVersao::LinkClicado, this,
            [](const QUrl& url) { AbrirEndereco(url.toString(QUrl::FullyEncoded).toStdString()); });
}

void TSecaoDaVersao::CriarFrames() {
    const auto modos = TabelaDeModos();
    for (std::size_t i = 0; i < modos.size(); ++i) {
        // Rows already built are skipped, so a second call adds nothing, and rows without boxes
        // stay null.
        if (FFrames[i] != nullptr || modos[i].Caixas.empty()) {
            continue;
        }
        auto* frame = new TFrameDeArquivos(modos[i], this);
        FFrames[i] = frame;
        Doca().Adicionar(frame, TDoca::Cliente);
        // Hidden at creation; MostrarModo shows the one for the mode.
        frame->hide();
        for (const TLinhaDeArquivo& linha : frame->FileKeyTable()) {
            // Each click re-emits CaixasMudaram so the "Marcar tudo" state follows the user.
            connect(linha.Caixa, &QCheckBox::clicked, this, &TSecaoDaVersao::AvisarCaixas);
        }
        // Painted in the section's colour, so that a shown panel hides the description box.
        const QColor fundo = palette().color(QPalette::Window);
        for (QWidget* parte : {static_cast<QWidget*>(frame), frame->PainelInterno()}) {
            QPalette paleta = parte->palette();
            paleta.setColor(QPalette::Window, fundo);
            parte->setPalette(paleta);
            parte->setAutoFillBackground(true);
        }
    }
}

TFrameDeArquivos* TSecaoDaVersao::FrameDoModo() const {
    // Null for modes without boxes, and for every mode before CriarFrames.
    return FFrames[static_cast<std::size_t>(FModo)];
}

void TSecaoDaVersao::MostrarModo(TAppMode modo) {
    FModo = modo;
    for (TFrameDeArquivos* frame : FFrames) {
        if (frame != nullptr) {
            frame->hide();
        }
    }
    if (TFrameDeArquivos* frame = FrameDoModo()) {
        // The selection is cleared each time the panel is shown.
        frame->LimparSelecao();
        frame->show();
    }
    // Emitted even without a panel, so listeners learn that none is shown.
    AvisarCaixas();
}

void TSecaoDaVersao::MostrarVersao(const TReleaseInfo* release) {
    // No release: the notes are cleared and the boxes keep their state.
    if (release == nullptr) {
        reDescricao->clear();
        return;
    }
    // Notes appear only in modes whose definition asks for them; the boxes are updated either way.
    if (DefinicaoDoModo(FModo).MostraNotas) {
        reDescricao->MostrarNotas(QString::fromStdString(release->Body));
    } else {
        reDescricao->clear();
    }
    AtualizarChecksDaVersao(*release);
}

void TSecaoDaVersao::AtualizarChecksDaVersao(const TReleaseInfo& release) {
    const TFrameDeArquivos* frame = FrameDoModo();
    // No panel: nothing to update and no signal.
    if (frame == nullptr) {
        return;
    }
    for (const TLinhaDeArquivo& linha : frame->FileKeyTable()) {
        HabilitarCheckPorAsset(linha.Caixa, linha.Chave, release.Assets);
    }
    AvisarCaixas();
}

void TSecaoDaVersao::AvisarCaixas() {
    const TFrameDeArquivos* frame = FrameDoModo();
    emit CaixasMudaram(frame != nullptr, frame != nullptr && frame->TodasMarcadas());
}

void TSecaoDaVersao::HabilitarCheckPorAsset(QCheckBox* box, const QString& key,
                                            const std::vector<std::unique_ptr<TAssetInfo>>& files) {
    if (box == nullptr) {
        return;
    }
    // A box ends enabled and ticked exactly when some file matches its key, otherwise disabled and
    // unticked.
    const bool encontrado = std::any_of(files.begin(), files.end(), [&key](const auto& arquivo) {
        return NomeContemChave(*arquivo, key);
    });
    box->setEnabled(encontrado);
    box->setChecked(encontrado);
}

bool TSecaoDaVersao::DeveBaixar(const QString& key, const QCheckBox* box,
                                const TAssetInfo& file) const {
    return box != nullptr && box->isChecked() && NomeContemChave(file, key);
}

std::vector<const TAssetInfo*> TSecaoDaVersao::ArquivosMarcados(const TReleaseInfo& release) const {
    const TFrameDeArquivos* frame = FrameDoModo();
    std::vector<const TAssetInfo*> marcados;
    if (frame == nullptr) {
        return marcados;
    }
    const auto& linhas = frame->FileKeyTable();
    // The result follows the release's file order, not the boxes'.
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

void TSecaoDaVersao::MarcarTudo(bool value) {
    MarcarCheckBoxes(this, value, nullptr);
}

void TSecaoDaVersao::MarcarCheckBoxes(QWidget* container, bool value, const QWidget* excluded) {
    // Recursive: an enabled box is set unless excluded and not searched further, while any other
    // widget, disabled boxes included, is searched for boxes inside. setChecked does not emit
    // clicked, so this walk triggers no CaixasMudaram.
    for (QObject* filho : container->children()) {
        auto* controle = qobject_cast<QWidget*>(filho);
        if (controle == nullptr) {
            continue;
        }
        auto* caixa = qobject_cast<QCheckBox*>(controle);
        if (caixa != nullptr && caixa->isEnabled()) {
            if (caixa != excluded) {
                caixa->setChecked(value);
            }
            continue;
        }
        MarcarCheckBoxes(controle, value, excluded);
    }
}
