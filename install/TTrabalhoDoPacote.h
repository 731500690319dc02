#pragma once

#include "install/TEventosDoPacote.h"
#include "install/TPedidoDoPacote.h"
#include "net/TCancelamento.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

// The package job: download the release's first file to the temporary package path, then
// install it into the folder for the mode (backup, ZIP or exe, restore on failure). The two
// halves are apart because the window installs on its UI thread; Executar runs both.
class TTrabalhoDoPacote {
public:
    explicit TTrabalhoDoPacote(TPedidoDoPacote pedido);

    // "erp_update" and the file's extension in the temporary folder.
    const std::filesystem::path& CaminhoDoPacote() const { return FPacote; }
    const TPedidoDoPacote& Pedido() const { return FPedido; }

    // Each half holds the package file's lock while it runs, Executar for both together;
    // another job on the same package or folder fails at once ("Outra instalação…").
    // Any thread. False when it failed (reported) or was stopped (quietly).
    bool Baixar(TEventosDoPacote& eventos, const TCancelamento& cancelamento) const;
    // After a good Baixar; quando stamps the backup name. Reports Instalado or Falhou.
    bool Instalar(TEventosDoPacote& eventos, std::chrono::system_clock::time_point quando) const;
    bool Executar(TEventosDoPacote& eventos, const TCancelamento& cancelamento) const;

private:
    bool BaixarTravado(TEventosDoPacote& eventos, const TCancelamento& cancelamento) const;
    bool Instalar(TEventosDoPacote& eventos, std::chrono::system_clock::time_point quando,
                  bool travarPacote, const TCancelamento& cancelamento) const;

    TPedidoDoPacote FPedido;
    std::filesystem::path FPacote;
};

// The text shown when the stage failed for causa.
std::string MensagemDeFalha(TEtapaDoPacote etapa, std::string_view causa);
