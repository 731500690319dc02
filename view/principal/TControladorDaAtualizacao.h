#pragma once

#include "catalog/TBuildDoGerenciador.h"
#include "net/TFalha.h"
#include "view/principal/TRecursosDaJanela.h"

#include <QObject>

#include <filesystem>
#include <string>

class TBotaoDeAcao;
class TIndicadorDeProgresso;

// The self-update: asks once when the listing found a newer manager build, then downloads,
// verifies and swaps it in. The job's events arrive in TAvisosDaAtualizacao.
class TControladorDaAtualizacao : public QObject {
    Q_OBJECT
public:
    TControladorDaAtualizacao(TRecursosDaJanela recursos, TIndicadorDeProgresso& progresso,
                              TBotaoDeAcao& botao);

    void OfertarAtualizacao(const TBuildDoGerenciador& build);
    void RealizarUpdateSelf(const std::string& AUrl);
    // Writes and starts the swap script, then ends the program; throws when the script cannot
    // be written, and then nothing is started.
    void AplicarUpdateSelf(const std::filesystem::path& novoExecutavel);
    // A self-update that applied nothing gives the window back and says why.
    void MostrarFalhaDaAtualizacao(const TFalha& falha);

private:
    class TAvisosDaAtualizacao;

    // The support log's line for this run's update, with how it ended.
    void Registrar(const std::string& resultado) const;

    TRecursosDaJanela FRecursos;
    TIndicadorDeProgresso& FProgresso;
    TBotaoDeAcao& FBotao;
    std::string FUrlUpdate;
    TBuildDoGerenciador FBuildDaAtualizacao;  // what the offer named, FUrlUpdate aside
    bool FAtualizacaoOfertada = false;
};
