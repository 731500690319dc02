#include "view/principal/TSeletorDeModo.h"

#include "frame/TFrameDeArquivos.h"
#include "view/componentes/Fontes.h"
#include "view/componentes/TPainel.h"
#include "view/principal/TControles.h"

#include <QCheckBox>
#include <QToolButton>

#include <algorithm>

TSeletorDeModo::TSeletorDeModo(const TControles& ui)
    : chkMarcarTudo(ui.chkMarcarTudo), pnlSection(ui.pnlSection) {
    for (const TDefinicaoDoModo& modo : TabelaDeModos()) {
        auto* botao = new QToolButton(ui.pnlMode);
        botao->setObjectName(QString::fromUtf8(modo.NomeDoBotao));
        botao->setText(QString::fromUtf8(modo.Caption));
        botao->setAutoRaise(true);
        botao->setFocusPolicy(Qt::NoFocus);
        botao->setFont(FonteSegoeUi(16, true));
        botao->setCursor(Qt::PointingHandCursor);
        ui.pnlMode->Doca().Adicionar(botao, TDoca::Esquerda, 150);
        connect(botao, &QToolButton::clicked, this, [this, botao] { btnModeChangeClick(botao); });
        FBotoes.push_back(botao);
    }
    FFrames.resize(FBotoes.size(), nullptr);
    connect(chkMarcarTudo, &QCheckBox::clicked, this, &TSeletorDeModo::chkMarcarTudoClick);
}

void TSeletorDeModo::MostrarModoInicial() {
    CriarFrames();
    FCurrentMode = TAppMode::amSistema;
    AtualizarModoUI();
}

void TSeletorDeModo::btnModeChangeClick(QObject* sender) {
    const auto botao = std::find(FBotoes.begin(), FBotoes.end(), sender);
    if (botao == FBotoes.end()) {
        return;
    }
    const TAppMode modo = TabelaDeModos()[static_cast<std::size_t>(botao - FBotoes.begin())].Modo;
    if (modo == FCurrentMode) {
        return;
    }
    FCurrentMode = modo;
    AtualizarModoUI();
    emit ModoMudou();
}

void TSeletorDeModo::AtualizarModoUI() {
    for (QToolButton* botao : FBotoes) {
        botao->setAutoRaise(true);
    }
    for (TFrameDeArquivos* frame : FFrames) {
        if (frame != nullptr) {
            frame->hide();
        }
    }
    FBotoes[static_cast<std::size_t>(FCurrentMode)]->setAutoRaise(false);
    TFrameDeArquivos* frame = FrameDoModo();
    chkMarcarTudo->setEnabled(frame != nullptr);
    if (frame != nullptr) {
        frame->LimparSelecao();
        frame->show();
        AtualizarMarcarTudo();
    }
}

void TSeletorDeModo::CriarFrames() {
    const auto modos = TabelaDeModos();
    for (std::size_t i = 0; i < modos.size(); ++i) {
        if (FFrames[i] != nullptr || modos[i].Caixas.empty()) {
            continue;
        }
        auto* frame = new TFrameDeArquivos(modos[i], pnlSection);
        FFrames[i] = frame;
        pnlSection->Doca().Adicionar(frame, TDoca::Cliente);
        frame->hide();
        for (const TLinhaDeArquivo& linha : frame->FileKeyTable()) {
            connect(linha.Caixa, &QCheckBox::clicked, this, &TSeletorDeModo::AtualizarMarcarTudo);
        }
        // Painted in the section's colour, so that a shown panel hides the description box.
        const QColor fundo = pnlSection->palette().color(QPalette::Window);
        for (QWidget* parte : {static_cast<QWidget*>(frame), frame->PainelInterno()}) {
            QPalette paleta = parte->palette();
            paleta.setColor(QPalette::Window, fundo);
            parte->setPalette(paleta);
            parte->setAutoFillBackground(true);
        }
    }
}

TFrameDeArquivos* TSeletorDeModo::FrameDoModo() const {
    return FFrames[static_cast<std::size_t>(FCurrentMode)];
}

void TSeletorDeModo::AtualizarChecksDaVersao(const TReleaseInfo& release) {
    const TFrameDeArquivos* frame = FrameDoModo();
    if (frame == nullptr) {
        return;
    }
    for (const TLinhaDeArquivo& linha : frame->FileKeyTable()) {
        HabilitarCheckPorAsset(linha.Caixa, linha.Chave, release.Assets);
    }
    AtualizarMarcarTudo();
}

void TSeletorDeModo::AtualizarMarcarTudo() {
    if (const TFrameDeArquivos* frame = FrameDoModo()) {
        chkMarcarTudo->setChecked(frame->TodasMarcadas());
    }
}

void TSeletorDeModo::HabilitarCheckPorAsset(QCheckBox* box, const QString& key,
                                            const std::vector<std::unique_ptr<TAssetInfo>>& files) {
    if (box == nullptr) {
        return;
    }
    const bool encontrado = std::any_of(files.begin(), files.end(), [&key](const auto& arquivo) {
        return NomeContemChave(*arquivo, key);
    });
    box->setEnabled(encontrado);
    box->setChecked(encontrado);
}

bool TSeletorDeModo::DeveBaixar(const QString& key, const QCheckBox* box,
                                const TAssetInfo& file) const {
    return box != nullptr && box->isChecked() && NomeContemChave(file, key);
}

std::vector<const TAssetInfo*> TSeletorDeModo::ArquivosMarcados(const TReleaseInfo& release) const {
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

void TSeletorDeModo::chkMarcarTudoClick() {
    MarcarCheckBoxes(chkMarcarTudo->window(), chkMarcarTudo->isChecked(), chkMarcarTudo);
}

void TSeletorDeModo::MarcarCheckBoxes(QWidget* container, bool value, const QWidget* excluded) {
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
