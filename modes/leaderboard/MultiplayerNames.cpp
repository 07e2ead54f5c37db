/*
 * Keeps a fixed pool of ready-made opponent names and hands out a random one per call, for both
 * leaderboard bots and arena opponents.
 */
#include "modes/leaderboard/MultiplayerNames.h"

#include "engine/util/Random.h"

namespace game {

// Entries are complete names, used exactly as written and never assembled from parts, so a new one
// can be added anywhere in the list. No count needs updating, because Generate reads the size each
// time. At least one entry must remain, or there is no valid index to draw. An entry listed twice
// would simply have two chances of being picked. Leaderboard profiles save the name's text rather
// than its position, so editing or reordering this list leaves a running period's names alone;
// changes show up when new bots are created.
MultiplayerNames::MultiplayerNames()
    : multiplayerNames{
          "FrostGarra", "GrimTsumeLord", "WildArtiglio", "SwiftGuerrero", "BraveBreaker", "WildSenshi",
          "MoonMetsastaja", "WildSenshiTsar", "MoonHunter", "GoldenBiter", "TempestaStomper", "GattoJegeren",
          "OrsoSenshi", "BlitzWalkerSensei", "VolpeRiderJarl", "RyuTsume", "FeuerGriffe", "LunaKralle",
          "SusiCrusher", "BraveBreakerTsar", "LoupJager", "TinyOkhotnikMaster", "RayoHorn", "FrostGuerrieroBaron",
          "HoshiTamer", "VolpeZahnAce", "VentoGuerrieroTsar", "GrimBreakerHero", "SokolJaw", "RyuChasseurPro",
          "KiviTannChief", "LunaKrieger", "DarkGuerriero", "KarhuBiter", "BraveGarra", "MyrskyGuerriero",
          "SombraGarra", "KiviRoar", "MyrskyKibaHero", "WolkeJegerenQueen", "FrostSwiftCrusherPrime", "MoonClaw",
          "OrsoCrusher", "StoneTail", "BlitzVoin", "GoldenSaurus", "KazeKloBoss", "MyrskyDon",
          "RyuIsbjornKibaQueen", "LoboWalker", "LoboRider", "SunChasseur", "SchnellOkhotnik", "StoneSenshi",
          "LuckyKralle", "GrimKeeperJarl", "YamaChaser", "Stone_Claw", "VentoBlitzDentLord", "LoupGriffe",
          "OldBreaker", "VolkJager", "OmbreSaurusZero", "SunZanna", "SokolTsume", "DrakonCielJawMaster",
          "LazyZannaChief", "WolkeKarhuHowlerSensei", "VifJager", "KazeTopsLegend", "UlfGarraChamp", "LoupKrieger",
          "IronSmasherKonig", "SokolOkhotnik", "SombraIsbjornRexChief", "BlitzSwiftHowlerLord", "NightJager",
          "KazeVoin", "OmbreKloChief", "SwiftTannLord", "SusiMedvedTopsLegend", "RedGuerrero",
          "SchnellBreakerQueen", "VolkBreaker", "StormRoarKing", "JaguarGriffe", "FrostVoinJarl",
          "HoshiToroKriegerPrime", "GoldenFang", "ZimaKlo", "VolkRoar", "MyrskyScout", "SunFangHero", "VifRunner",
          "FeuerChaserSensei", "GoldenRider", "WolkeJaguarGriffeTsar", "CielDienteRoi", "FrostZanna",
          "MyrskyChasseur", "VentoClawPrime", "OmbreVoin", "GattoRiderAce", "CielKibaKonig", "LuckyKibaBoss",
          "MightyHunter", "VifChasseurSensei", "JaguarTamer", "KazeArtiglio", "NightSaurusHero", "TempestaDent",
          "BraveSaurus", "KiviChaser", "LoboChasseur", "HoshiRunner", "SunTann", "DarkDon", "MedvedKlo",
          "FrostChaserPrime", "MoonVolkWalkerQueen", "StormTannChamp", "FuegoArtiglio", "RayoScout", "SwiftRex",
          "SchnellKiba", "MedvedFang", "CielVoin", "GrimStomper", "SusiMoonWalkerMaster", "SilentDon",
          "DrakonRoar", "StormJegerenHero", "TempestaArtiglio", "SokolZahn", "WildSaurus", "IronMetsastaja",
          "LazyBreaker", "MoonTamerHero", "LunaClawAce", "RayoToroSmasherJarl", "CielRaptor", "Raptor'sFang",
          "DarkHorn", "RedScout", "YamaOldZannaLegend", "VifJegeren", "WolkeFang", "SilentStoneFangRoi",
          "NightArtiglio", "ToroChasseur", "UlfKlo", "LoupTsume", "LoboArtiglioPro", "MoonJagerLegend",
          "MedvedRexPrime", "WolkeRider", "StoneTamerHero", "WildBreaker", "NebelArtiglioPro", "SokolBiter",
          "RedHorn", "StoneChaser", "SilentJaw", "RedClaw", "SwiftDent", "ToraScout", "KarhuClaw", "UlfBreaker",
          "OrsoHunter", "OldJaw", "SwiftKogotRoi", "FrostTannJarl", "FeuerRex", "FrostTinyRexJarl",
          "SilentRaptorRoi", "ZimaSaurusRoi", "CielTops", "BjornFang", "OrsoRaptorChamp", "SilentRoar",
          "LuckyCazadorRey", "YamaFang", "RyuRunnerKonig", "LunaTamer", "VifTsumeMaster", "GrimDactylKonig",
          "GrimChaser", "DrakonKeeper", "ToraGriffe", "NebelTamer", "RyuBiter", "KazeMetsastajaLegend",
          "FrostJager", "VolkSaurus", "VolpeRoar", "WildGuerriero", "RyuWalker", "RyuGuerrieroPro",
          "TinyGriffeRey", "DarkKiba", "SombraSmasherQueen", "ToroKeeper", "SwiftTail", "LazyKrallePrime",
          "YamaArtiglioHero", "MedvedKralleChamp", "KiviGuerriero", "StormClaw", "RyuSombraGarraPro",
          "RayoKriegerQueen", "BjornJager", "DrakonJager", "DarkScoutKing", "TinyLazyKralleMaster", "MyrskyKogot",
          "ToroGuerrero", "StormRiderHero", "BjornTann", "ToroTail", "MightyGuerrero",
      } {}

// Draws are independent and nothing remembers earlier results, so two bots in one period can share
// a name. The chance is not small: with 100 names and even odds, ten draws contain a repeat about
// 37 times in 100. Names therefore cannot serve as keys; the leaderboard finds the player by the
// isPlayer flag, not by name. A caller that needs distinct names has to check for repeats itself.
std::string MultiplayerNames::Generate() const {
    // The upper bound is exclusive, so passing the size covers the whole list without running past
    // it: 3 names give index 0, 1 or 2. The lower bound of 0 keeps the result from being negative,
    // which the cast back to size_t relies on.
    return multiplayerNames[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(multiplayerNames.size())))];
}

} // namespace game
