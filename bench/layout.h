// SPDX-License-Identifier: MIT
#pragma once
// The benchmark's one reader of the forms' layout table
// (tintbox_form_layout, app/formlayout.cpp), for xbench and the bare Qt
// window; plain C++, so that both can use it.

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

struct LayoutRect {
    int x, y, w, h;
};

// The table's line "control FORM NAME X Y W H" (a place in the form's
// client area) or, for kind "form", "form FORM W H LEFT TOP" (the client
// area's size, and the window's screen place as x and y), in device pixels;
// none where the file cannot be read or has no such line.
inline std::optional<LayoutRect> ReadLayout(
    const std::string& file, const std::string& kind, const std::string& form, const std::string& name = "")
{
    std::ifstream in(file);
    std::string line;
    while (in && std::getline(in, line)) {
        char k[16] = {}, f[64] = {}, n[64] = {};
        LayoutRect p {};
        if (kind == "form"
            && std::sscanf(line.c_str(), "%15s %63s %d %d %d %d", k, f, &p.w, &p.h, &p.x, &p.y) == 6
            && k == kind && f == form)
            return p;
        if (kind == "control"
            && std::sscanf(line.c_str(), "%15s %63s %63s %d %d %d %d", k, f, n, &p.x, &p.y, &p.w, &p.h) == 7
            && k == kind && f == form && n == name)
            return p;
    }
    return std::nullopt;
}
