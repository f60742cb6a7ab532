#pragma once

// The program's fixed addresses and notices. The information window opens only these: no
// address is ever built from input.
namespace InformazioniProgramma {

// The Ministry of Economy and Finance's page on IMU, with its practical guide.
inline constexpr const char* GuidaMinisteriale =
    "https://www.finanze.gov.it/it/fiscalita-regionale-e-locale/imu-imposta-municipale-propria/";
inline constexpr const char* SitoAutore = "https://fiscorama.example.org/";
inline constexpr const char* PostaAutore = "fiscorama@example.org";
inline constexpr const char* PaginaDonazioni = "https://fiscorama.example.org/donazioni/";

inline constexpr const char* Copyright = "Copyright © 2012-2026 Fiscorama";
inline constexpr const char* SoftwareLibero = "Fiscorama è software libero e gratuito per Linux.";
// The PDF forms are the program's own, drawn after the official ones.
inline constexpr const char* NotaModelliF24 =
    "I modelli F24 editabili sono facsimili, realizzati da Fiscorama, di quelli ufficiali "
    "dell'Agenzia delle Entrate.";

}  // namespace InformazioniProgramma
