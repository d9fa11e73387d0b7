#pragma once

// Addresses that the simulation shows and never contacts. They use the reserved .example and
// .test domains so that none of them can ever lead anywhere. The e-mail address and the script
// home address are short enough to show whole in the narrowest fields that hold them (75 and
// 143 pixels wide).
namespace demo {

inline constexpr char kScriptHomeWww[] = "www.ventisca.test";
inline constexpr char kScriptHomeHttp[] = "http://www.ventisca.test";
inline constexpr char kScriptMirrorWww[] = "www.ventisca-espejo.test";
inline constexpr char kScriptMirrorHttp[] = "http://www.ventisca-espejo.test";
inline constexpr char kContributor[] = "http://www.colaborador.example";
inline constexpr char kDedicatee[] = "http://www.dedicatoria.example";
inline constexpr char kClientMaker[] = "http://www.mirc-demo.example";
inline constexpr char kEmail[] = "nev@ej.test";
inline constexpr char kPrimaryServer[] = "irc.tertulia.example";
inline constexpr char kSecondaryServer[] = "irc2.tertulia.example";
inline constexpr char kCloakedHost[] = "Ventisca-3F2A91C4.tertulia.example";

} // namespace demo
