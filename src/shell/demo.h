#pragma once

// Addresses that the simulation shows and never contacts. They use the reserved .example
// domain so that none of them can ever lead anywhere.
namespace demo {

inline constexpr char kScriptHomeWww[] = "www.ventisca.example";
inline constexpr char kScriptHomeHttp[] = "http://www.ventisca.example";
inline constexpr char kScriptMirrorWww[] = "www.ventisca-espejo.example";
inline constexpr char kScriptMirrorHttp[] = "http://www.ventisca-espejo.example";
inline constexpr char kContributor[] = "http://www.colaborador.example";
inline constexpr char kDedicatee[] = "http://www.dedicatoria.example";
inline constexpr char kClientMaker[] = "http://www.mirc-demo.example";
inline constexpr char kEmail[] = "nevadaguia@correo.example";
inline constexpr char kPrimaryServer[] = "irc.tertulia.example";
inline constexpr char kSecondaryServer[] = "irc2.tertulia.example";
inline constexpr char kCloakedHost[] = "Ventisca-3F2A91C4.tertulia.example";

} // namespace demo
