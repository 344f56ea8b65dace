// SPDX-License-Identifier: MIT
#include "tools/aqua_gen/aqua_theme.h"

#include "graphics/Gz_bitmap.h"
#include "skin/Theme_fc3objects_source.h"
#include "tools/aqua_gen/aqua_bitmaps.h"
#include "tools/aqua_gen/aqua_tables.h"
#include "tools/aqua_gen/aqua_trees.h"

namespace Aqua {
namespace {

// Appends V in little-endian order, low byte first; for example, 5 becomes 05 00 00 00.
void PutU32(std::string& S, uint32_t V)
{
    for (int i = 0; i < 4; ++i) S.push_back(static_cast<char>((V >> (8 * i)) & 0xFF));
}

}  // namespace

// The bitmaps are added before the trees, because a tree's links are bound to bitmaps when the
// tree joins the source. The tables are filled last, and the author fields are left empty.
std::unique_ptr<TFcSkinSource> BuildAquaSource()
{
    RegisterSkinObjects();
    RegisterSkinFilters();
    auto source = Create<TFcSkinSource>();
    source->SkinName = "Aqua";
    source->SkinVersion = "4.0";
    source->Author.clear();
    source->AuthorEMail.clear();
    source->AuthorURL.clear();
    for (const TBitmapEntry& entry : BitmapEntries()) source->Bitmaps().Add(PaintBitmap(entry));
    for (auto& tree : BuildTrees()) source->AddLoaded(std::move(tree));
    FillTables(*source);
    return source;
}

// The filter writes the whole skin into an in-memory stream, and its bytes are returned as a
// string.
std::string WriteAquaSkin(TFcSkinSource& Source)
{
    TFcSkinFilterMaxCompression filter;
    filter.SetSkinSource(&Source);
    TStringStream out;
    filter.WriteSkin(out);
    return out.DataString();
}

// For example, the name "Aqua" with a 100-byte payload gives 1 + 4 + 4 + 8 + 100 = 117 bytes. The
// zero written after the length is the upper half of a 64-bit payload length.
std::string WrapEnvelope(std::string_view Name, std::string_view Payload)
{
    std::string e(1, '\x02');
    PutU32(e, static_cast<uint32_t>(Name.size()));
    e += Name;
    PutU32(e, static_cast<uint32_t>(Payload.size()));
    PutU32(e, 0);
    e += Payload;
    return e;
}

}  // namespace Aqua
