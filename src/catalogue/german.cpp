// German message catalogue.
#include "catalogue/catalogue.h"

// charset: ASCII
const message_catalogue catalogue = {
    "German",
// charset: ISO-8859-1
    {
        "Einträge",  // msg_records
        "Adressen",  // msg_addresses
        "ignoriert",  // msg_ignored
        "fehlerhaft",  // msg_bad
        "in",  // msg_in
        "Sekunden",  // msg_seconds
        "Fehler: Kann Protokolldatei nicht öffnen",  // msg_error_cant_open_log_file
        "Verwende Protokolldatei",  // msg_using_logfile
        "Fehler: Kann nicht wechseln in Verzeichnis",  // msg_error_cant_change_directory_to
        "Erstelle Ausgabe in",  // msg_creating_output_in
        "aktuellem Verzeichnis",  // msg_current_directory
        "Rechnername für die Berichte ist",  // msg_hostname_for_reports_is
        "Ignoriere bisherige Verlaufsdaten...",  // msg_ignoring_previous_history
        "Verlaufsdatei nicht gefunden...",  // msg_history_file_not_found
        "Lese Verlaufsdatei...",  // msg_reading_history_file
        "Speichere Verlaufsdaten...",  // msg_saving_history_information
        "Fehler: Kann Verlaufsdatei nicht schreiben",  // msg_error_unable_to_write_history_file
        "Fehler: Ignoriere ungültigen Verlaufseintrag",  // msg_error_ignoring_invalid_history_record
        "Fehler: Kann Konfigurationsdatei nicht öffnen",  // msg_error_unable_to_open_configuration_file
        "Warnung: Ungültiges Schlüsselwort",  // msg_warning_invalid_keyword
        "Fehler: Überspringe Eintrag (ungültiges Datum)",  // msg_error_skipping_record_bad_date
        "Überspringe Netscape-Kopfzeile",  // msg_skipping_netscape_header_record
        "Überspringe fehlerhaften Eintrag",  // msg_skipping_bad_record
        "Keine gültigen Einträge gefunden!",  // msg_no_valid_records_found
        "Erstelle Bericht für",  // msg_generating_report_for
        "Erstelle Zusammenfassung",  // msg_generating_summary_report
        "Lese Daten des letzten Laufs..",  // msg_reading_previous_run_data
        "Speichere Daten des aktuellen Laufs...",  // msg_saving_current_run_data
        "Daten des letzten Laufs nicht gefunden...",  // msg_previous_run_data_not_found
        "Fehler: Kann Daten des letzten Laufs nicht wiederherstellen",  // msg_error_unable_to_restore_run_data
        "Fehler: Kann Daten des aktuellen Laufs nicht speichern",  // msg_error_unable_to_save_current_run_data
        "Fehler: Kann DNS-Cache-Datei nicht öffnen",  // msg_error_unable_to_open_dns_cache_file
        "Verwende DNS-Cache-Datei",  // msg_using_dns_cache_file
        "DNS-Auflösung",  // msg_dns_lookup
        "Nichts zu verarbeiten",  // msg_none_to_process
        "Nicht genügend Speicher, Top-Rechner abgeschaltet!",  // msg_no_memory_top_sites
        "Nicht genügend Speicher, Top-Referrer abgeschaltet!",  // msg_no_memory_top_referrers
        "Nicht genügend Speicher, Top-URLs abgeschaltet!",  // msg_no_memory_top_urls
        "Nicht genügend Speicher, Top-Länder abgeschaltet!",  // msg_no_memory_top_countries
        "Nicht genügend Speicher, Top-Browser abgeschaltet!",  // msg_no_memory_top_agents
        "Nicht genügend Speicher, Top-Suchbegriffe abgeschaltet!",  // msg_no_memory_top_search
        "Nicht genügend Speicher, Top-Benutzernamen abgeschaltet!",  // msg_no_memory_top_users
        "Fehler beim Anlegen des Rechnerknotens (täglich), überspringe",  // msg_error_adding_host_node_daily_skipping
        "Fehler beim Anlegen des Rechnerknotens (monatlich), überspringe",  // msg_error_adding_host_node_monthly_skipping
        "Fehler beim Anlegen des URL-Knotens, überspringe",  // msg_error_adding_url_node_skipping
        "Fehler beim Anlegen des Browser-Knotens, überspringe",  // msg_error_adding_user_agent_node_skipping
        "Fehler beim Anlegen des Referrer-Knotens, überspringe",  // msg_error_adding_referrer_node_skipping
        "Fehler beim Anlegen des Suchbegriff-Knotens, überspringe",  // msg_error_adding_search_string_node
        "Fehler beim Anlegen des Benutzernamen-Knotens, überspringe",  // msg_error_adding_username_node_skipping
        "Fehler: Überspringe überlangen Protokolleintrag",  // msg_error_skipping_oversized_log_record
        "Warnung: Kürze überlangen Rechnernamen",  // msg_warning_truncating_oversized_hostname
        "Warnung: Kürze überlanges Datumsfeld",  // msg_warning_truncating_oversized_date_field
        "Warnung: Kürze überlanges Anfragefeld",  // msg_warning_truncating_oversized_request_field
        "Warnung: Kürze überlanges Referrer-Feld",  // msg_warning_truncating_oversized_referrer_field
        "Warnung: Kürze überlangen Benutzernamen",  // msg_warning_truncating_oversized_username
        "Warnung: Zeichenkette überschreitet Speichergröße",  // msg_warning_string_exceeds_storage_size
        "Fehler: Kann Datei nicht öffnen",  // msg_error_unable_to_open_file
        "Syntax",  // msg_usage
        "[Optionen] [Protokolldatei]",  // msg_options_log_file
        "Fehler: Keine reguläre Datei:",  // msg_error_not_a_regular_file
        "Fehler: Kann Datei nicht schreiben",  // msg_error_unable_to_write_file
        "Fehler: Daten des letzten Laufs beibehalten, da nicht alle Ausgaben geschrieben wurden",  // msg_error_previous_run_data_kept
        "Fehler: Kann Protokolldatei nicht lesen",  // msg_error_unable_to_read_log_file
    },
    {
        "-h        = diese Hilfe ausgeben",
        "-v -V     = Versionsinformationen ausgeben",
        "-d        = zusätzliche Debug-Informationen ausgeben",
        "-F type   = Protokolltyp.  type= (clf | ftp | squid)",
        "-f        = Fehler in der Zeitfolge ausgleichen",
        "-i        = Verlaufsdatei ignorieren",
        "-p        = Zustand erhalten (inkrementell)",
        "-q        = Informationsmeldungen unterdrücken",
        "-Q        = _ALLE_ Meldungen unterdrücken",
        "-Y        = Länderdiagramm unterdrücken",
        "-G        = Stundendiagramm unterdrücken",
        "-H        = Stundenstatistik unterdrücken",
        "-L        = farbige Legenden der Diagramme unterdrücken",
        "-l num    = num Hintergrundlinien im Diagramm zeichnen",
        "-m num    = Zeitlimit für Besuche (Sekunden)",
        "-T        = Zeitmessung ausgeben",
        "-c file   = Konfigurationsdatei 'file' verwenden",
        "-n name   = Rechnername für die Berichte",
        "-o dir    = Ausgabeverzeichnis",
        "-t name   = Berichtstitel 'name'",
        "-a name   = Browser 'name' ausblenden",
        "-r name   = Referrer 'name' ausblenden",
        "-s name   = Rechner 'name' ausblenden",
        "-u name   = URL 'name' ausblenden",
        "-x name   = Dateiendung 'name' verwenden",
        "-P name   = Endung 'name' als Seitentyp werten",
        "-I name   = Alias für Indexseiten 'name'",
        "-A num    = die num häufigsten Browser anzeigen",
        "-C num    = die num häufigsten Länder anzeigen",
        "-R num    = die num häufigsten Referrer anzeigen",
        "-S num    = die num häufigsten Rechner anzeigen",
        "-U num    = die num häufigsten URLs anzeigen",
        "-e num    = die num häufigsten Einstiegsseiten anzeigen",
        "-E num    = die num häufigsten Ausstiegsseiten anzeigen",
        "-g num    = Domains auf 'num' Ebenen zusammenfassen",
        "-X        = einzelne Rechner ausblenden",
        "-D name   = DNS-Cache-Datei 'name' verwenden",
        "-N num    = Anzahl der DNS-Prozesse (0=abgeschaltet)",
        nullptr,
    },
    nullptr,
// Report texts: umlauts and sharp s as HTML character references in the
// pages, ae/oe/ue/ss in the texts the charts draw; ASCII either way.
// charset: ASCII
    {
        "Auslastungsstatistik f&uuml;r den Zeitraum",  // lbl_summary_period
        "Erstellt am",  // lbl_generated
        "Zusammenfassung fuer",  // lbl_usage_summary_for
        "Die letzten 12 Monate",  // lbl_last_12_months
        "Zusammenfassung nach Monaten",  // lbl_summary_by_month
        "Tagesdurchschnitt",  // lbl_daily_avg
        "Monatssummen",  // lbl_monthly_totals
        "Nutzung pro Tag im",  // lbl_daily_usage_for
        "Nutzung pro Stunde im",  // lbl_hourly_usage_for
        "nach",  // lbl_by
        "Mittel",  // lbl_avg
        "Max",  // lbl_max
        "Summe",  // lbl_total
        "Gesamt",  // lbl_totals
        "Tag",  // lbl_day
        "Monat",  // lbl_month
        "Stunde",  // lbl_hour
        "Zugriffe",  // lbl_hits
        "Seiten",  // lbl_pages
        "Besuche",  // lbl_visits
        "Dateien",  // lbl_files
        "Rechner",  // lbl_sites
        "KBytes",  // lbl_kbytes
        "Rechnername",  // lbl_hostname
        "URL",  // lbl_url
        "Browser",  // lbl_user_agent
        "Referrer",  // lbl_referrer
        "Land",  // lbl_country
        "Suchbegriff",  // lbl_search_string
        "Benutzername",  // lbl_username
        "Tagesstatistik",  // lbl_daily_statistics
        "Stundenstatistik",  // lbl_hourly_statistics
        "URLs",  // lbl_urls
        "Rechner",  // lbl_sites_2
        "Browser",  // lbl_agents
        "L&auml;nder",  // lbl_countries
        "Referrer",  // lbl_referrers
        "Einstiegsseiten",  // lbl_entry
        "Ausstiegsseiten",  // lbl_exit
        "Suchbegriffe",  // lbl_search
        "Benutzer",  // lbl_users
        "Monatsstatistik f&uuml;r",  // lbl_monthly_statistics_for
        "Summe Zugriffe",  // lbl_total_hits
        "Summe Dateien",  // lbl_total_files
        "Summe KBytes",  // lbl_total_kbytes
        "Verschiedene Rechner",  // lbl_total_unique_sites
        "Verschiedene Referrer",  // lbl_total_unique_referrers
        "Verschiedene Browser",  // lbl_total_unique_user_agents
        "Verschiedene URLs",  // lbl_total_unique_urls
        "Verschiedene Benutzernamen",  // lbl_total_unique_usernames
        "Zugriffe pro Tag",  // lbl_hits_per_day
        "Zugriffe pro Stunde",  // lbl_hits_per_hour
        "Dateien pro Tag",  // lbl_files_per_day
        "Seiten pro Tag",  // lbl_pages_per_day
        "Besuche pro Tag",  // lbl_visits_per_day
        "KBytes pro Tag",  // lbl_kbytes_per_day
        "Zugriffe nach Statuscode",  // lbl_hits_by_response_code
        "Tagesstatistik f&uuml;r",  // lbl_daily_statistics_for
        "Stundenstatistik f&uuml;r",  // lbl_hourly_statistics_for
        "Nutzung nach Laendern im",  // lbl_usage_by_country_for
        "Top",  // lbl_top
        "von",  // lbl_of
        "Rechnern",  // lbl_total_sites
        "URLs",  // lbl_total_urls
        "Referrern",  // lbl_total_referrers
        "Browsern",  // lbl_total_user_agents
        "L&auml;ndern",  // lbl_total_countries
        "Einstiegsseiten",  // lbl_total_entry_pages
        "Ausstiegsseiten",  // lbl_total_exit_pages
        "Suchbegriffen",  // lbl_total_search_strings
        "Benutzernamen",  // lbl_total_usernames
        "Alle Rechner anzeigen",  // lbl_view_all_sites
        "Alle URLs anzeigen",  // lbl_view_all_urls
        "Alle Referrer anzeigen",  // lbl_view_all_referrers
        "Alle Browser anzeigen",  // lbl_view_all_user_agents
        "Alle Suchbegriffe anzeigen",  // lbl_view_all_search_strings
        "Alle Benutzernamen anzeigen",  // lbl_view_all_usernames
    },
    {"Jan", "Feb", "Mar", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"},
    {"Januar", "Februar", "Maerz", "April", "Mai", "Juni", "Juli", "August",
     "September", "Oktober", "November", "Dezember"},
    {
        "Undefinierter Statuscode",  // other
        "Code 100 - Weiter",  // 100
        "Code 101 - Protokollwechsel",  // 101
        "Code 200 - OK",  // 200
        "Code 201 - Erstellt",  // 201
        "Code 202 - Akzeptiert",  // 202
        "Code 203 - Nicht-autoritative Information",  // 203
        "Code 204 - Kein Inhalt",  // 204
        "Code 205 - Inhalt zur&uuml;cksetzen",  // 205
        "Code 206 - Teilinhalt",  // 206
        "Code 300 - Mehrfachauswahl",  // 300
        "Code 301 - Dauerhaft verschoben",  // 301
        "Code 302 - Gefunden",  // 302
        "Code 303 - Siehe andere Adresse",  // 303
        "Code 304 - Nicht ge&auml;ndert",  // 304
        "Code 305 - Proxy verwenden",  // 305
        "Code 307 - Vor&uuml;bergehend verschoben",  // 307
        "Code 400 - Fehlerhafte Anfrage",  // 400
        "Code 401 - Nicht autorisiert",  // 401
        "Code 402 - Zahlung erforderlich",  // 402
        "Code 403 - Verboten",  // 403
        "Code 404 - Nicht gefunden",  // 404
        "Code 405 - Methode nicht erlaubt",  // 405
        "Code 406 - Nicht annehmbar",  // 406
        "Code 407 - Proxy-Authentifizierung erforderlich",  // 407
        "Code 408 - Zeit&uuml;berschreitung der Anfrage",  // 408
        "Code 409 - Konflikt",  // 409
        "Code 410 - Nicht mehr vorhanden",  // 410
        "Code 411 - L&auml;ngenangabe erforderlich",  // 411
        "Code 412 - Vorbedingung nicht erf&uuml;llt",  // 412
        "Code 413 - Anfrage zu gro&szlig;",  // 413
        "Code 414 - Anfrage-URI zu lang",  // 414
        "Code 415 - Nicht unterst&uuml;tzter Medientyp",  // 415
        "Code 416 - Angeforderter Bereich nicht erf&uuml;llbar",  // 416
        "Code 417 - Erwartung nicht erf&uuml;llt",  // 417
        "Code 500 - Interner Serverfehler",  // 500
        "Code 501 - Nicht implementiert",  // 501
        "Code 502 - Fehlerhaftes Gateway",  // 502
        "Code 503 - Dienst nicht verf&uuml;gbar",  // 503
        "Code 504 - Gateway-Zeit&uuml;berschreitung",  // 504
        "Code 505 - HTTP-Version nicht unterst&uuml;tzt",  // 505
    },
    "Aufruf-Statistik f&uuml;r",  // report_title
    "Sonstige",  // other_label
    {
        "Unbekannte Adressen",  // unresolved
        "US-Unternehmen",  // com
        "US-Bildungseinrichtungen",  // edu
        "US-Regierung",  // gov
        "International (int)",  // int
        "US-Militaer",  // mil
        "Netzwerke",  // net
        "Gemeinnuetzige Organisationen",  // org
        "Altes Arpanet (arpa)",  // arpa
        "NATO (nato)",  // nato
        "Andorra",  // ad
        "Vereinigte Arabische Emirate",  // ae
        "Afghanistan",  // af
        "Antigua und Barbuda",  // ag
        "Anguilla",  // ai
        "Albanien",  // al
        "Armenien",  // am
        "Niederlaendische Antillen",  // an
        "Angola",  // ao
        "Antarktis",  // aq
        "Argentinien",  // ar
        "Amerikanisch-Samoa",  // as
        "Oesterreich",  // at
        "Australien",  // au
        "Aruba",  // aw
        "Aserbaidschan",  // az
        "Bosnien und Herzegowina",  // ba
        "Barbados",  // bb
        "Bangladesch",  // bd
        "Belgien",  // be
        "Burkina Faso",  // bf
        "Bulgarien",  // bg
        "Bahrain",  // bh
        "Burundi",  // bi
        "Benin",  // bj
        "Bermuda",  // bm
        "Brunei Darussalam",  // bn
        "Bolivien",  // bo
        "Brasilien",  // br
        "Bahamas",  // bs
        "Bhutan",  // bt
        "Bouvetinsel",  // bv
        "Botswana",  // bw
        "Weissrussland",  // by
        "Belize",  // bz
        "Kanada",  // ca
        "Kokosinseln (Keeling)",  // cc
        "Zentralafrikanische Republik",  // cf
        "Kongo",  // cg
        "Schweiz",  // ch
        "Elfenbeinkueste (Cote d'Ivoire)",  // ci
        "Cookinseln",  // ck
        "Chile",  // cl
        "Kamerun",  // cm
        "China",  // cn
        "Kolumbien",  // co
        "Costa Rica",  // cr
        "Tschechoslowakei (ehemalige)",  // cs
        "Kuba",  // cu
        "Kap Verde",  // cv
        "Weihnachtsinsel",  // cx
        "Zypern",  // cy
        "Tschechische Republik",  // cz
        "Deutschland",  // de
        "Dschibuti",  // dj
        "Daenemark",  // dk
        "Dominica",  // dm
        "Dominikanische Republik",  // do
        "Algerien",  // dz
        "Ecuador",  // ec
        "Estland",  // ee
        "Aegypten",  // eg
        "Westsahara",  // eh
        "Eritrea",  // er
        "Spanien",  // es
        "Aethiopien",  // et
        "Finnland",  // fi
        "Fidschi",  // fj
        "Falklandinseln (Malwinen)",  // fk
        "Mikronesien",  // fm
        "Faeroeer",  // fo
        "Frankreich",  // fr
        "Frankreich, Mutterland",  // fx
        "Gabun",  // ga
        "Grossbritannien (UK)",  // gb
        "Grenada",  // gd
        "Georgien",  // ge
        "Franzoesisch-Guayana",  // gf
        "Ghana",  // gh
        "Gibraltar",  // gi
        "Groenland",  // gl
        "Gambia",  // gm
        "Guinea",  // gn
        "Guadeloupe",  // gp
        "Aequatorialguinea",  // gq
        "Griechenland",  // gr
        "Suedgeorgien und Suedl. Sandwichinseln",  // gs
        "Guatemala",  // gt
        "Guam",  // gu
        "Guinea-Bissau",  // gw
        "Guyana",  // gy
        "Hongkong",  // hk
        "Heard und McDonaldinseln",  // hm
        "Honduras",  // hn
        "Kroatien (Hrvatska)",  // hr
        "Haiti",  // ht
        "Ungarn",  // hu
        "Indonesien",  // id
        "Irland",  // ie
        "Israel",  // il
        "Indien",  // in
        "Britisches Territorium im Indischen Ozean",  // io
        "Irak",  // iq
        "Iran",  // ir
        "Island",  // is
        "Italien",  // it
        "Jamaika",  // jm
        "Jordanien",  // jo
        "Japan",  // jp
        "Kenia",  // ke
        "Kirgisistan",  // kg
        "Kambodscha",  // kh
        "Kiribati",  // ki
        "Komoren",  // km
        "St. Kitts und Nevis",  // kn
        "Korea (Nord)",  // kp
        "Korea (Sued)",  // kr
        "Kuwait",  // kw
        "Kaimaninseln",  // ky
        "Kasachstan",  // kz
        "Laos",  // la
        "Libanon",  // lb
        "St. Lucia",  // lc
        "Liechtenstein",  // li
        "Sri Lanka",  // lk
        "Liberia",  // lr
        "Lesotho",  // ls
        "Litauen",  // lt
        "Luxemburg",  // lu
        "Lettland",  // lv
        "Libyen",  // ly
        "Marokko",  // ma
        "Monaco",  // mc
        "Moldawien",  // md
        "Madagaskar",  // mg
        "Marshallinseln",  // mh
        "Mazedonien",  // mk
        "Mali",  // ml
        "Myanmar",  // mm
        "Mongolei",  // mn
        "Macau",  // mo
        "Noerdliche Marianen",  // mp
        "Martinique",  // mq
        "Mauretanien",  // mr
        "Montserrat",  // ms
        "Malta",  // mt
        "Mauritius",  // mu
        "Malediven",  // mv
        "Malawi",  // mw
        "Mexiko",  // mx
        "Malaysia",  // my
        "Mosambik",  // mz
        "Namibia",  // na
        "Neukaledonien",  // nc
        "Niger",  // ne
        "Norfolkinsel",  // nf
        "Nigeria",  // ng
        "Nicaragua",  // ni
        "Niederlande",  // nl
        "Norwegen",  // no
        "Nepal",  // np
        "Nauru",  // nr
        "Neutrale Zone",  // nt
        "Niue",  // nu
        "Neuseeland (Aotearoa)",  // nz
        "Oman",  // om
        "Panama",  // pa
        "Peru",  // pe
        "Franzoesisch-Polynesien",  // pf
        "Papua-Neuguinea",  // pg
        "Philippinen",  // ph
        "Pakistan",  // pk
        "Polen",  // pl
        "St. Pierre und Miquelon",  // pm
        "Pitcairninseln",  // pn
        "Puerto Rico",  // pr
        "Portugal",  // pt
        "Palau",  // pw
        "Paraguay",  // py
        "Katar",  // qa
        "Reunion",  // re
        "Rumaenien",  // ro
        "Russische Foederation",  // ru
        "Ruanda",  // rw
        "Saudi-Arabien",  // sa
        "Salomonen",  // sb
        "Seychellen",  // sc
        "Sudan",  // sd
        "Schweden",  // se
        "Singapur",  // sg
        "St. Helena",  // sh
        "Slowenien",  // si
        "Svalbard und Jan Mayen",  // sj
        "Slowakische Republik",  // sk
        "Sierra Leone",  // sl
        "San Marino",  // sm
        "Senegal",  // sn
        "Somalia",  // so
        "Suriname",  // sr
        "Sao Tome und Principe",  // st
        "UdSSR (ehemalige)",  // su
        "El Salvador",  // sv
        "Syrien",  // sy
        "Swasiland",  // sz
        "Turks- und Caicosinseln",  // tc
        "Tschad",  // td
        "Franzoesische Suedgebiete",  // tf
        "Togo",  // tg
        "Thailand",  // th
        "Tadschikistan",  // tj
        "Tokelau",  // tk
        "Turkmenistan",  // tm
        "Tunesien",  // tn
        "Tonga",  // to
        "Osttimor",  // tp
        "Tuerkei",  // tr
        "Trinidad und Tobago",  // tt
        "Tuvalu",  // tv
        "Taiwan",  // tw
        "Tansania",  // tz
        "Ukraine",  // ua
        "Uganda",  // ug
        "Vereinigtes Koenigreich",  // uk
        "Kleinere Inselbesitzungen der USA",  // um
        "Vereinigte Staaten",  // us
        "Uruguay",  // uy
        "Usbekistan",  // uz
        "Vatikanstadt (Heiliger Stuhl)",  // va
        "St. Vincent und die Grenadinen",  // vc
        "Venezuela",  // ve
        "Jungferninseln (Britisch)",  // vg
        "Jungferninseln (US)",  // vi
        "Vietnam",  // vn
        "Vanuatu",  // vu
        "Wallis und Futuna",  // wf
        "Samoa",  // ws
        "Jemen",  // ye
        "Mayotte",  // yt
        "Jugoslawien",  // yu
        "Suedafrika",  // za
        "Sambia",  // zm
        "Zaire",  // zr
        "Simbabwe",  // zw
    },
};
