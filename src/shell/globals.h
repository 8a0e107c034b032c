#pragma once

#include "platform/db/database.h"

namespace tallora {

// The one connection, open from start-up on.
inline Database sqlca;

inline constexpr int most_rows_per_page = 32767;

// The settings as they stood at start-up. A change that is saved takes effect at the next start.
inline QString gs_buyprice;
inline QString gs_saleprice;
inline QString gs_isprint;
inline int gi_printline = 0; // 0 to most_rows_per_page
inline QString gs_pricenum;  // the mask of money
inline QString gs_qtynum;    // the mask of quantities

inline QString gs_issms;
inline QString gs_smstype;
inline qint64 gi_smscat = 0;
inline QString gs_smsname;
inline QString gs_smspass;
inline QString gs_smsformat;

inline QString gs_cuserid; // the login name
inline QString gs_path;    // the user's data folder, ending with a separator

// The key that seals the gateway password lies with the user's settings, away from the database.
QString sealing_key_path();

// Stored decimal places, as the nearest number of them that can be shown.
int decimal_places(qint64 stored);

// Opens the shop, the one in the user's data folder if `path` is empty, and loads its settings.
// Throws Error, naming the file.
// The shop's file when none is named: in the user's data folder.
QString default_database_path();
void connect_shop(QString path);

} // namespace tallora
