#pragma once

#include "textos/TextosComuns.h"

#include <QString>

#include <string>

// Every sentence the window shows of its own; a failure's is TextoDaFalha
// (textos/TextosDasFalhas.h), and those the window shares with the CLI are in
// textos/TextosComuns.h.

// Controls' captions.
inline const QString kTituloDaJanela = QStringLiteral("Korvane - Início");
inline const QString kTituloDasCaixas = QStringLiteral("Korvane");
inline const QString kCaptionDoCabecalho = QStringLiteral("- Gerenciador de Versões");
inline const QString kMarcarTudo = QStringLiteral("Marcar tudo");
inline const QString kCaptionDaPasta = QStringLiteral("Caminho da Instalação / Download");
inline const QString kCaptionDaVersao = QStringLiteral("Selecionar Versão");
inline const QString kLinkDoSuporte = QStringLiteral("Entrar em Contato com o SuporteLumetra");
inline const QString kVersaoDesconhecida = QStringLiteral("v0.0.0.0");
inline const QString kSim = QStringLiteral("Sim");
inline const QString kNao = QStringLiteral("Não");
inline const QString kPastaSugerida = QStringLiteral("Lumetra");  // the folder field's placeholder
inline const QString kSelecioneOndeInstalar = QStringLiteral("Selecione onde instalar");
// After the version-list entry whose version is the installed executable's.
inline const QString kMarcaDaInstalada = QStringLiteral(" (instalada)");
inline QString TextoDaVersaoInstalada(const std::string& versao) {
    return QStringLiteral("Instalada: %1").arg(QString::fromStdString(versao));
}
// The message the support link starts, encoded for its address.
inline constexpr char kSaudacaoAoSuporte[] = "Olá%20vim%20pelo%20Korvane";

// The action button.
inline const QString kBaixarModificar = QStringLiteral("Baixar/Modificar");
inline const QString kAIniciar = QStringLiteral("A Iniciar...");
inline const QString kBaixandoBotao = QStringLiteral("Baixando...");
inline const QString kInstalando = QStringLiteral("Instalando...");
inline const QString kPronto = QStringLiteral("Pronto");
inline const QString kProntoPacote = QStringLiteral("Pronto!");
inline const QString kTentarNovamente = QStringLiteral("Tentar Novamente");
inline const QString kTentarDeNovo = QStringLiteral("Tentar de novo");
inline const QString kBaixarSelecionados = QStringLiteral("Baixar Selecionados");

// The status line and the percent caption.
inline const QString kAguardandoAcao = QStringLiteral("Aguardando ação");
inline const QString kZeroPorCento = QStringLiteral("0%");
inline const QString kConcluido = QStringLiteral("Concluído!");
inline const QString kProcessandoArquivos = QStringLiteral("Processando arquivos...");
inline const QString kAtualizandoKorvane = QStringLiteral("Atualizando Korvane...");
inline const QString kPrefixoDaFalha = QStringLiteral("Falha: ");
// Before the self-update's failure, which only the window runs.
inline constexpr char kPrefixoDaAtualizacao[] = "Erro ao atualizar o Korvane: ";

// Messages and questions.
inline const QString kSelecioneUmaVersao = QStringLiteral("Selecione uma versão/item primeiro.");
inline const QString kOfertaDaAtualizacao =
    QStringLiteral("Uma nova versão do Korvane está disponível.\r\nDeseja atualizar agora?");
inline const QString kFecharDuranteATransferencia =
    QStringLiteral("Uma transferência está em andamento. Deseja cancelá-la e fechar o Korvane?");
inline const QString kAtualizacaoDesfeita = QStringLiteral(
    "A atualização do Korvane não pôde ser concluída; a versão anterior foi "
    "restaurada.");
// The swap found a reason not to run the new build; the running one was never touched.
inline const QString kAtualizacaoNaoConferida = QStringLiteral(
    "A atualização do Korvane não foi aplicada: a nova versão não confere com a sua "
    "assinatura. A versão atual foi mantida.");
inline QString TextoDaVersaoMaisAntiga(const std::string& instalada, const std::string& escolhida) {
    return QString::fromStdString(TextoDaInstaladaMaisNova(instalada, escolhida)) +
           QStringLiteral(" Deseja instalar a versão mais antiga?");
}
inline QString TextoDaReinstalacao(const std::string& instalada) {
    return QStringLiteral("A versão %1 já está instalada. Deseja reinstalar?")
        .arg(QString::fromStdString(instalada));
}
inline QString TextoDaConfirmacaoPresa(const QString& arquivo) {
    return QStringLiteral(
               "A atualização do Korvane não foi aplicada: \"%1\" não pôde ser "
               "removido. A versão atual foi mantida.")
        .arg(arquivo);
}
