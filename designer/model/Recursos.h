/*
 * Declares the designer's texts, defined in Recursos.cpp. Each is a constant pointer to constant
 * characters, so neither the pointer nor the text can be changed. The declarations are grouped by
 * where the texts are used: number formats, the value list, the conic constants' rows, the baffle
 * criteria, window titles and the about box.
 */
#pragma once
// The designer's descriptive texts (UTF-8). Those with "%n" are number formats.

// Number formats
extern const char* const sFmtDistanciaFocalSistema;
extern const char* const sFmtRelacaoFocalSistema;
extern const char* const sFmtTaxaObstrucao;
extern const char* const sFmtComprimentoDefletor;
extern const char* const sFmtComprimentoMinimoDefletor;
extern const char* const sFmtComprimentoMaximoDefletor;
extern const char* const sFmtDistanciaGlares;

// Captions of the value list
extern const char* const sDiametroPrimario;
// The captions' order follows the value list's rows.
extern const char* const sDiametroSecundario;
extern const char* const sAreaPrimario;
extern const char* const sAreaSecundario;
extern const char* const sRaioPrimario;
extern const char* const sRaioSecundario;
extern const char* const sDistanciaFocalPrimario;
extern const char* const sRelacaoFocalPrimario;
extern const char* const sCoeficienteAmpliacao;
extern const char* const sDiametroCampo;
extern const char* const sDistanciaFocalSistema;
extern const char* const sRelacaoFocalSistema;
extern const char* const sDistanciaPrimarioSecundario;
extern const char* const sDistanciaPrimarioFocoSistema;
extern const char* const sDistanciaSecundarioFocoPrimario;
extern const char* const sDistanciaSecundarioFocoSistema;
extern const char* const sTaxaObstrucao;
extern const char* const sFlechaPrimario;
extern const char* const sFlechaSecundario;

// Row captions of the conic constants
extern const char* const sDeformacaoPrimario;
// One caption for each mirror's row of conic constants.
extern const char* const sDeformacaoSecundario;

// Captions of the baffle criteria
extern const char* const sComprimentoDefletor;
extern const char* const sComprimentoMinimoDefletor;
extern const char* const sComprimentoMaximoDefletor;
extern const char* const sDistanciaGlares;

// Window titles
extern const char* const sTituloPreviewProjeto;
extern const char* const sTituloPreviewDefletor;
extern const char* const sTituloSobre;

// About box
extern const char* const sTituloPrograma;
extern const char* const sVersao;
extern const char* const sAno;
