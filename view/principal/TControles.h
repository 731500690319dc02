#pragma once

class QLabel;
class QWidget;
class TBotaoDeAcao;
class TCabecalho;
class TCampoDePasta;
class TIndicadorDeProgresso;
class TLinkDeSuporte;
class TListaDeVersoes;
class TPainel;
class TSecaoDaVersao;
class TSeletorDeModo;

// The window's parts, each built with its area, for MontarControles to dock.
struct TPartesDaJanela {
    TLinkDeSuporte& Link;
    TCabecalho& Cabecalho;
    TSeletorDeModo& Modos;
    TCampoDePasta& Pasta;
    TListaDeVersoes& Versoes;
    TSecaoDaVersao& Secao;
    TIndicadorDeProgresso& Progresso;
    TBotaoDeAcao& Botao;
};

// What the window keeps of the frame it docks its parts in: the root panel, and the version
// label, which no part owns.
struct TControles {
    TPainel* pnlMaster;
    QLabel* Label1;
};

// Gives janela its fixed size and title, builds the panels between the parts and docks the
// parts into them, in the window's fixed layout.
TControles MontarControles(QWidget& janela, const TPartesDaJanela& partes);
