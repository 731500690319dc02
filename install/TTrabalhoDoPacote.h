#pragma once

#include "install/TEventosDoPacote.h"
#include "install/TPacoteBaixado.h"
#include "install/TPedidoDoPacote.h"
#include "net/TCancelamento.h"

#include <chrono>
#include <filesystem>
#include <memory>

// The package job: download the release's first file to the temporary package path, then
// install it into the folder for the mode (backup, ZIP or exe, restore on failure). The two
// halves are apart because the window installs on its UI thread; Executar runs both.
class TTrabalhoDoPacote {
public:
    explicit TTrabalhoDoPacote(TPedidoDoPacote pedido);

    // "erp_update" and the file's extension in the temporary folder.
    const std::filesystem::path& CaminhoDoPacote() const { return FPacote; }
    const TPedidoDoPacote& Pedido() const { return FPedido; }

    // The package file's lock is held from the first byte to the last installed file (by the
    // TPacoteBaixado in between); another job on the same package or folder fails at once
    // (PastaEmUso, PacoteEmUso). Any thread. Null when it failed (Terminou, at the download stage)
    // or was stopped (quietly); its success is told by Instalar.
    std::unique_ptr<TPacoteBaixado> Baixar(TEventosDoPacote& eventos,
                                           const TCancelamento& cancelamento) const;
    // Installs what Baixar checked, read through its handle; quando stamps the backup name.
    // Ends with Terminou.
    bool Instalar(const TPacoteBaixado& pacote, TEventosDoPacote& eventos,
                  std::chrono::system_clock::time_point quando,
                  const TCancelamento& cancelamento = TCancelamento()) const;
    // Both, on this thread: one Terminou.
    bool Executar(TEventosDoPacote& eventos, const TCancelamento& cancelamento) const;

private:
    TPedidoDoPacote FPedido;
    std::filesystem::path FPacote;
};
