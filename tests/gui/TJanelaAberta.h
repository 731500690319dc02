#pragma once

#include "tests/gui/TMensagensGravadas.h"
#include "tests/support/TPastaTemporaria.h"
#include "tests/support/TServicoReleases.h"
#include "view/principal/TPagePrincipal.h"

#include <QComboBox>
#include <QtTest>

#include <chrono>
#include <memory>

// The real window; tests reach it through its controls and the recorded messages.
struct TJanelaAberta {
    std::unique_ptr<TPagePrincipal> Janela;
    TMensagensGravadas* Mensagens;  // owned by the window
};

inline TConfiguracao ConfiguracaoDeTeste(const std::string& apiUrl, const TPastaTemporaria& pasta) {
    TConfiguracao config;
    config.ApiUrl = apiUrl;
    config.TempoLimiteHttp = std::chrono::milliseconds(5000);
    config.Temp = pasta.Caminho().string();
    config.Home = pasta.Caminho().string();
    config.HostDeMensagens = "mensagens.invalid";
    config.SegundoDaRetomada = std::chrono::milliseconds(1);
    return config;
}

// Shows the window; the listing runs against apiUrl in the background.
inline TJanelaAberta MostrarJanela(const TConfiguracao& config) {
    auto mensagens = std::make_unique<TMensagensGravadas>();
    TMensagensGravadas* gravadas = mensagens.get();
    auto janela = std::make_unique<TPagePrincipal>(config, std::move(mensagens));
    janela->show();
    return {std::move(janela), gravadas};
}

// The listing has reported: filled the list, shown a placeholder, or sent a message.
inline bool ListagemTerminou(const TJanelaAberta& aberta) {
    const auto* combo = aberta.Janela->findChild<QComboBox*>("cbbSelecionar");
    return combo->count() > 0 || !combo->placeholderText().isEmpty() ||
           !aberta.Mensagens->Informacoes.isEmpty();
}

#define ABRIR_E_LISTAR(aberta, config)                          \
    TJanelaAberta aberta = MostrarJanela(config);               \
    QVERIFY(QTest::qWaitForWindowExposed(aberta.Janela.get())); \
    QTRY_VERIFY_WITH_TIMEOUT(ListagemTerminou(aberta), 5000)
