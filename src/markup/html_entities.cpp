// The named character references offered after '&': all of HTML 4's, the Cyrillic letters
// and the punctuation names HTML added since. Most come in runs of consecutive code points,
// which is how they are written down here.
#include <string>

#include "markup/html_vocabulary.h"

namespace tagloom::markup::html {
namespace {

// Only the first code point is written down; the others follow from a name's place in the list. A
// word added or dropped in the middle therefore moves every name after it in that row to another
// character, unless a "-" keeps the count. Other rows are not affected.
struct Run {
  char32_t first;          // the character of the first name
  // The literals last as long as the program, which the views made from them rely on.
  std::string_view names;  // separated by blanks, one code point after another; "-" skips one
};

// clang-format off
const Run kRuns[] = {
    {0x09, "Tab NewLine"},
    {0x21, "excl quot num dollar percnt amp apos lpar rpar ast plus comma"},
    {0x2E, "period sol"},
    {0x3A, "colon semi lt equals gt quest commat"},
    {0x5B, "lsqb bsol rsqb Hat lowbar grave"},
    {0x7B, "lcub verbar rcub"},
    {0xA0, "nbsp iexcl cent pound curren yen brvbar sect uml copy ordf laquo not shy reg macr "
           "deg plusmn sup2 sup3 acute micro para middot cedil sup1 ordm raquo frac14 frac12 "
           "frac34 iquest Agrave Aacute Acirc Atilde Auml Aring AElig Ccedil Egrave Eacute "
           "Ecirc Euml Igrave Iacute Icirc Iuml ETH Ntilde Ograve Oacute Ocirc Otilde Ouml "
           "times Oslash Ugrave Uacute Ucirc Uuml Yacute THORN szlig agrave aacute acirc "
           "atilde auml aring aelig ccedil egrave eacute ecirc euml igrave iacute icirc iuml "
           "eth ntilde ograve oacute ocirc otilde ouml divide oslash ugrave uacute ucirc uuml "
           "yacute thorn yuml"},
    {0x152, "OElig oelig"},
    {0x160, "Scaron scaron"},
    {0x178, "Yuml"},
    {0x192, "fnof"},
    {0x2C6, "circ"},
    {0x2DC, "tilde"},
    {0x391, "Alpha Beta Gamma Delta Epsilon Zeta Eta Theta Iota Kappa Lambda Mu Nu Xi Omicron "
            "Pi Rho - Sigma Tau Upsilon Phi Chi Psi Omega"},
    {0x3B1, "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron "
            "pi rho sigmaf sigma tau upsilon phi chi psi omega"},
    {0x3D1, "thetasym upsih"},
    {0x3D6, "piv"},
    {0x401, "IOcy DJcy GJcy Jukcy DScy Iukcy YIcy Jsercy LJcy NJcy TSHcy KJcy - Ubrcy DZcy "
            "Acy Bcy Vcy Gcy Dcy IEcy ZHcy Zcy Icy Jcy Kcy Lcy Mcy Ncy Ocy Pcy Rcy Scy Tcy Ucy "
            "Fcy KHcy TScy CHcy SHcy SHCHcy HARDcy Ycy SOFTcy Ecy YUcy YAcy "
            "acy bcy vcy gcy dcy iecy zhcy zcy icy jcy kcy lcy mcy ncy ocy pcy rcy scy tcy ucy "
            "fcy khcy tscy chcy shcy shchcy hardcy ycy softcy ecy yucy yacy "
            "- iocy djcy gjcy jukcy dscy iukcy yicy jsercy ljcy njcy tshcy kjcy - ubrcy dzcy"},
    {0x2002, "ensp emsp"},
    {0x2009, "thinsp"},
    {0x200C, "zwnj zwj lrm rlm hyphen"},
    {0x2013, "ndash mdash horbar"},
    {0x2018, "lsquo rsquo sbquo"},
    {0x201C, "ldquo rdquo bdquo"},
    {0x2020, "dagger Dagger bull"},
    {0x2026, "hellip"},
    {0x2030, "permil"},
    {0x2032, "prime Prime"},
    {0x2039, "lsaquo rsaquo"},
    {0x203E, "oline"},
    {0x2044, "frasl"},
    {0x20AC, "euro"},
    {0x2111, "image"},
    {0x2116, "numero copysr weierp"},
    {0x211C, "real"},
    {0x2122, "trade"},
    {0x2135, "alefsym"},
    {0x2153, "frac13 frac23"},
    {0x2190, "larr uarr rarr darr harr"},
    {0x21B5, "crarr"},
    {0x21D0, "lArr uArr rArr dArr hArr"},
    {0x2200, "forall"},
    {0x2202, "part exist"},
    {0x2205, "empty"},
    {0x2207, "nabla isin notin"},
    {0x220B, "ni"},
    {0x220F, "prod"},
    {0x2211, "sum minus"},
    {0x2217, "lowast"},
    {0x221A, "radic"},
    {0x221D, "prop infin"},
    {0x2220, "ang"},
    {0x2227, "and or cap cup int"},
    {0x2234, "there4"},
    {0x223C, "sim"},
    {0x2245, "cong"},
    {0x2248, "asymp"},
    {0x2260, "ne equiv"},
    {0x2264, "le ge"},
    {0x2282, "sub sup nsub"},
    {0x2286, "sube supe"},
    {0x2295, "oplus"},
    {0x2297, "otimes"},
    {0x22A5, "perp"},
    {0x22C5, "sdot"},
    {0x2308, "lceil rceil lfloor rfloor"},
    {0x25CA, "loz"},
    {0x2605, "starf star"},
    {0x260E, "phone"},
    {0x2640, "female"},
    {0x2642, "male"},
    {0x2660, "spades"},
    {0x2663, "clubs"},
    {0x2665, "hearts diams"},
    {0x2713, "check"},
    {0x2717, "cross"},
    {0x27E8, "lang rang"},
};
// clang-format on

std::vector<CharacterReference> unrolled() {
  // Rows come out in table order and names in row order; nothing is sorted, and a name written in
  // two rows would appear twice.
  std::vector<CharacterReference> all;
  for (const Run& run : kRuns) {
    char32_t c = run.first;
    // The list that words() returns is a temporary, but a range-for keeps it alive until the loop
    // ends.
    for (std::string_view name : words(run.names)) {
      if (name != "-") all.push_back({name, c});
      // Counts for "-" as well, which is how a gap is stepped over: from 0x391, Rho is the 17th
      // word and gets 0x3A1, "-" uses up 0x3A2 without an entry, and Sigma gets 0x3A3.
      ++c;
    }
  }
  return all;
}

}  // namespace

// The order is that of the table, not alphabetical, and names that differ only in case, such as
// Dagger and dagger, are separate entries with different characters.
std::span<const CharacterReference> characterReferences() {
  // Built on the first call and kept until the program ends; the language makes sure it is built
  // once even when several threads arrive here together.
  static const std::vector<CharacterReference> all = unrolled();
  // The span borrows the vector's storage, which is constant and so never reallocates; a vector
  // that was not static would leave it dangling.
  return all;
}

}  // namespace tagloom::markup::html
