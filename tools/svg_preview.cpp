// Rasterises sprites the way the game does (SDL2_image's built-in SVG support) so art can be
// checked by eye, and the installed icon's PNG sizes. Built as gloomfen_svg_preview:
//
//   svg_preview one IN.svg OUT.png [W H]      one sprite, at its own size or at W x H
//   svg_preview sheet OUT.png IN.svg...       sprites side by side on a checker, with a shrunk row
//                                             below (how they read at small size)
//   svg_preview compose LIST OUT.png          a whole scene: LIST lines are
//                                             "file cx cy [w h]" (centre, 1920x1080 space) or
//                                             "file fill" (layer covering the canvas); '#' comments
#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

SDL_Surface* load(const std::string& path, int w = 0, int h = 0) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        std::fprintf(stderr, "cannot open %s\n", path.c_str());
        return nullptr;
    }
    SDL_Surface* s = (w > 0 && h > 0) ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!s) {
        std::fprintf(stderr, "cannot decode %s: %s\n", path.c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    SDL_SetSurfaceBlendMode(c, SDL_BLENDMODE_BLEND);
    return c;
}

SDL_Surface* canvas(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
}

void checker(SDL_Surface* dst) {
    const Uint32 a = SDL_MapRGBA(dst->format, 70, 70, 90, 255);
    const Uint32 b = SDL_MapRGBA(dst->format, 90, 90, 110, 255);
    for (int y = 0; y < dst->h; y += 16)
        for (int x = 0; x < dst->w; x += 16) {
            SDL_Rect r{x, y, 16, 16};
            SDL_FillRect(dst, &r, ((x / 16 + y / 16) % 2) ? a : b);
        }
}

int save(SDL_Surface* s, const std::string& out) {
    if (IMG_SavePNG(s, out.c_str()) != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", out.c_str(), IMG_GetError());
        return 1;
    }
    return 0;
}

int one(int argc, char** argv) {
    if (argc < 4)
        return 2;
    const int w = argc >= 6 ? std::stoi(argv[4]) : 0;
    const int h = argc >= 6 ? std::stoi(argv[5]) : 0;
    SDL_Surface* s = load(argv[2], w, h);
    if (!s)
        return 1;
    std::printf("%s: %dx%d\n", argv[2], s->w, s->h);
    return save(s, argv[3]);
}

int sheet(int argc, char** argv) {
    if (argc < 4)
        return 2;
    std::vector<SDL_Surface*> items;
    int w = 16, h = 0;
    for (int i = 3; i < argc; ++i) {
        SDL_Surface* s = load(argv[i]);
        if (!s)
            return 1;
        std::printf("%s: %dx%d\n", argv[i], s->w, s->h);
        items.push_back(s);
        w += s->w + 16;
        h = std::max(h, s->h);
    }
    // Second row at a quarter size: a child's view of a spot on a small phone.
    SDL_Surface* out = canvas(w, h + h / 4 + 48);
    checker(out);
    int x = 16;
    for (SDL_Surface* s : items) {
        SDL_Rect r{x, 16, s->w, s->h};
        SDL_BlitSurface(s, nullptr, out, &r);
        SDL_Rect small{x, h + 32, s->w / 4, s->h / 4};
        SDL_BlitScaled(s, nullptr, out, &small);
        x += s->w + 16;
        SDL_FreeSurface(s);
    }
    return save(out, argv[2]);
}

int compose(int argc, char** argv) {
    if (argc < 4)
        return 2;
    std::ifstream list(argv[2]);
    if (!list) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    SDL_Surface* out = canvas(1920, 1080);
    std::string line;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream in(line);
        std::string file, a;
        in >> file >> a;
        if (a == "fill") {
            SDL_Surface* s = load(file, 1920, 1080);
            if (!s)
                return 1;
            SDL_BlitSurface(s, nullptr, out, nullptr);
            SDL_FreeSurface(s);
            continue;
        }
        int cx = std::stoi(a), cy = 0, w = 0, h = 0;
        in >> cy >> w >> h;
        SDL_Surface* s = load(file, w, h);
        if (!s)
            return 1;
        SDL_Rect r{cx - s->w / 2, cy - s->h / 2, s->w, s->h};
        SDL_BlitSurface(s, nullptr, out, &r);
        SDL_FreeSurface(s);
    }
    return save(out, argv[3]);
}

} // namespace

int main(int argc, char** argv) {
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "SDL start failed: %s\n", SDL_GetError());
        return 1;
    }
    const std::string mode = argc > 1 ? argv[1] : "";
    int rc = 2;
    if (mode == "one")
        rc = one(argc, argv);
    else if (mode == "sheet")
        rc = sheet(argc, argv);
    else if (mode == "compose")
        rc = compose(argc, argv);
    if (rc == 2)
        std::fprintf(stderr, "usage: svg_preview one IN OUT [W H] | sheet OUT IN... | compose LIST OUT\n");
    IMG_Quit();
    SDL_Quit();
    return rc;
}
