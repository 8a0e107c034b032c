#pragma once

#include <QIcon>

namespace tallora {

// Gives the application its name, its Chinese, its font and the theme last chosen.
void dress_application();

// One of the compiled-in pictures: "add.ico", or a tab's "system_res.dll:276".
QIcon picture(QString name);

struct Theme {
    const char* name;
    QColor colour;
};

inline constexpr Theme themes[] = {{"天蓝", {174, 202, 239}},
                                   {"银灰", {209, 209, 224}},
                                   {"橄榄绿", {228, 234, 202}},
                                   {"经典", {235, 234, 230}}};

inline int gi_theme = 1; // counted from 1

// Recolours every window, through the application's palette, and remembers the choice.
void wf_change_theme(int theme);

} // namespace tallora
