#include "view/principal/TSeletorDeModo.h"

#include "frame/addons/TFrameAddons.h"
#include "frame/drivers/TFrameDrivers.h"
#include "frame/instaladores/TFrameInstaladores.h"
#include "view/componentes/TPainel.h"
#include "view/principal/TControles.h"

#include <QCheckBox>
#include <QToolButton>

#include <algorithm>
#include <initializer_list>
#include <type_traits>

TSeletorDeModo::TSeletorDeModo(const TControles& ui)
    : btnModeSystem(ui.btnModeSystem),
      btnInstaladores(ui.btnInstaladores),
      btnDrivers(ui.btnDrivers),
      btnModeAddons(ui.btnModeAddons),
      btnComandas(ui.btnComandas),
      chkMarcarTudo(ui.chkMarcarTudo),
      pnlSection(ui.pnlSection) {
    for (QToolButton* botao :
         {btnModeSystem, btnInstaladores, btnDrivers, btnModeAddons, btnComandas}) {
        connect(botao, &QToolButton::clicked, this, [this, botao] { btnModeChangeClick(botao); });
    }
    connect(chkMarcarTudo, &QCheckBox::clicked, this, &TSeletorDeModo::chkMarcarTudoClick);
}

void TSeletorDeModo::MostrarModoInicial() {
    CriarFrames();
    FCurrentMode = TAppMode::amSistema;
    AtualizarModoUI();
}

void TSeletorDeModo::btnModeChangeClick(QObject* sender) {
    const std::pair<QObject*, TAppMode> botoes[] = {
        {btnModeSystem, TAppMode::amSistema}, {btnInstaladores, TAppMode::amInstaladores},
        {btnDrivers, TAppMode::amDrivers},    {btnModeAddons, TAppMode::amAddons},
        {btnComandas, TAppMode::amComandas},
    };
    const auto botao = std::find_if(std::begin(botoes), std::end(botoes),
                                    [sender](const auto& par) { return par.first == sender; });
    if (botao == std::end(botoes) || botao->second == FCurrentMode) {
        return;
    }
    FCurrentMode = botao->second;
    AtualizarModoUI();
    emit ModoMudou();
}

void TSeletorDeModo::AtualizarModoUI() {
    for (QToolButton* botao :
         {btnModeSystem, btnInstaladores, btnDrivers, btnModeAddons, btnComandas}) {
        botao->setAutoRaise(true);
    }
    for (QWidget* frame :
         std::initializer_list<QWidget*>{FFrameInstaladores, FFrameDrivers, FFrameAddons}) {
        if (frame != nullptr) {
            frame->hide();
        }
    }
    const auto mostrar = [this](QToolButton* botao, TFrameDeArquivos* frame) {
        botao->setAutoRaise(false);
        if (frame != nullptr) {
            chkMarcarTudo->setEnabled(true);
            frame->LimparSelecao();
            frame->show();
            AtualizarMarcarTudo();
        }
    };
    switch (FCurrentMode) {
        case TAppMode::amSistema:
            chkMarcarTudo->setEnabled(false);
            btnModeSystem->setAutoRaise(false);
            break;
        case TAppMode::amInstaladores:
            mostrar(btnInstaladores, FFrameInstaladores);
            break;
        case TAppMode::amDrivers:
            mostrar(btnDrivers, FFrameDrivers);
            break;
        case TAppMode::amAddons:
            mostrar(btnModeAddons, FFrameAddons);
            break;
        case TAppMode::amComandas:
            chkMarcarTudo->setEnabled(false);
            btnComandas->setAutoRaise(false);
            break;
    }
}

void TSeletorDeModo::CriarFrames() {
    const auto criar = [this](auto*& campo) {
        using TFrame = std::remove_pointer_t<std::remove_reference_t<decltype(campo)>>;
        if (campo != nullptr) {
            return;
        }
        campo = new TFrame(pnlSection);
        pnlSection->Doca().Adicionar(campo, TDoca::Cliente);
        campo->hide();
        for (const TLinhaDeArquivo& linha : campo->FileKeyTable()) {
            connect(linha.Caixa, &QCheckBox::clicked, this, &TSeletorDeModo::AtualizarMarcarTudo);
        }
        // Painted in the section's colour, so that a shown panel hides the description box.
        const QColor fundo = pnlSection->palette().color(QPalette::Window);
        for (QWidget* parte : {static_cast<QWidget*>(campo), campo->PainelInterno()}) {
            QPalette paleta = parte->palette();
            paleta.setColor(QPalette::Window, fundo);
            parte->setPalette(paleta);
            parte->setAutoFillBackground(true);
        }
    };
    criar(FFrameInstaladores);
    criar(FFrameDrivers);
    criar(FFrameAddons);
}

TFrameDeArquivos* TSeletorDeModo::FrameDoModo() const {
    switch (FCurrentMode) {
        case TAppMode::amInstaladores:
            return FFrameInstaladores;
        case TAppMode::amDrivers:
            return FFrameDrivers;
        case TAppMode::amAddons:
            return FFrameAddons;
        case TAppMode::amSistema:
        case TAppMode::amComandas:
            break;
    }
    return nullptr;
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
