// Italian message catalogue.
#include "catalogue/catalogue.h"
// charset: ASCII

const message_catalogue catalogue = {
    "Italian",
    {
        "record",  // msg_records
        "indirizzi",  // msg_addresses
        "ignorati",  // msg_ignored
        "errati",  // msg_bad
        "in",  // msg_in
        "secondi",  // msg_seconds
        "Errore: impossibile aprire il file di log",  // msg_error_cant_open_log_file
        "Utilizzo del file di log",  // msg_using_logfile
        "Errore: impossibile passare alla directory",  // msg_error_cant_change_directory_to
        "Creazione dei report in",  // msg_creating_output_in
        "directory corrente",  // msg_current_directory
        "Il nome dell'host per il riepilogo e'",  // msg_hostname_for_reports_is
        "Storico precedente ignorato...",  // msg_ignoring_previous_history
        "File dello storico non trovato...",  // msg_history_file_not_found
        "Lettura del file dello storico...",  // msg_reading_history_file
        "Salvataggio delle informazioni dello storico...",  // msg_saving_history_information
        "Errore: impossibile scrivere il file dello storico",  // msg_error_unable_to_write_history_file
        "Errore: record dello storico non valido ignorato",  // msg_error_ignoring_invalid_history_record
        "Errore: impossibile aprire il file di configurazione",  // msg_error_unable_to_open_configuration_file
        "Attenzione: parola chiave non valida",  // msg_warning_invalid_keyword
        "Errore: record saltato (data errata)",  // msg_error_skipping_record_bad_date
        "Record di intestazione Netscape saltato",  // msg_skipping_netscape_header_record
        "Record errato saltato",  // msg_skipping_bad_record
        "Nessun record valido trovato!",  // msg_no_valid_records_found
        "Generazione del report di",  // msg_generating_report_for
        "Generazione del report riepilogativo",  // msg_generating_summary_report
        "Lettura dei dati dell'esecuzione precedente..",  // msg_reading_previous_run_data
        "Salvataggio dei dati dell'esecuzione corrente...",  // msg_saving_current_run_data
        "Dati dell'esecuzione precedente non trovati...",  // msg_previous_run_data_not_found
        "Errore: impossibile ripristinare i dati dell'esecuzione",  // msg_error_unable_to_restore_run_data
        "Errore: impossibile salvare i dati dell'esecuzione corrente",  // msg_error_unable_to_save_current_run_data
        "Errore: impossibile aprire il file cache DNS",  // msg_error_unable_to_open_dns_cache_file
        "Utilizzo del file cache DNS",  // msg_using_dns_cache_file
        "Risoluzione DNS",  // msg_dns_lookup
        "Niente da elaborare",  // msg_none_to_process
        "Impossibile allocare memoria sufficiente, classifica dei siti disattivata!",  // msg_no_memory_top_sites
        "Impossibile allocare memoria sufficiente, classifica dei referrer disattivata!",  // msg_no_memory_top_referrers
        "Impossibile allocare memoria sufficiente, classifica degli URL disattivata!",  // msg_no_memory_top_urls
        "Impossibile allocare memoria sufficiente, classifica dei paesi disattivata!",  // msg_no_memory_top_countries
        "Impossibile allocare memoria sufficiente, classifica degli user agent disattivata!",  // msg_no_memory_top_agents
        "Impossibile allocare memoria sufficiente, classifica delle stringhe di ricerca disattivata!",  // msg_no_memory_top_search
        "Impossibile allocare memoria sufficiente, classifica dei nomi utente disattivata!",  // msg_no_memory_top_users
        "Errore nell'aggiunta del nodo host (giornaliero), ignorato",  // msg_error_adding_host_node_daily_skipping
        "Errore nell'aggiunta del nodo host (mensile), ignorato",  // msg_error_adding_host_node_monthly_skipping
        "Errore nell'aggiunta del nodo URL, ignorato",  // msg_error_adding_url_node_skipping
        "Errore nell'aggiunta del nodo user agent, ignorato",  // msg_error_adding_user_agent_node_skipping
        "Errore nell'aggiunta del nodo referrer, ignorato",  // msg_error_adding_referrer_node_skipping
        "Errore nell'aggiunta del nodo stringa di ricerca, ignorato",  // msg_error_adding_search_string_node
        "Errore nell'aggiunta del nodo nome utente, ignorato",  // msg_error_adding_username_node_skipping
        "Errore: record di log troppo lungo saltato",  // msg_error_skipping_oversized_log_record
        "Attenzione: troncamento del nome host troppo lungo",  // msg_warning_truncating_oversized_hostname
        "Attenzione: troncamento del campo data troppo lungo",  // msg_warning_truncating_oversized_date_field
        "Attenzione: troncamento del campo richiesta troppo lungo",  // msg_warning_truncating_oversized_request_field
        "Attenzione: troncamento del campo referrer troppo lungo",  // msg_warning_truncating_oversized_referrer_field
        "Attenzione: troncamento del nome utente troppo lungo",  // msg_warning_truncating_oversized_username
        "Attenzione: la stringa supera la dimensione massima",  // msg_warning_string_exceeds_storage_size
        "Errore: impossibile aprire il file",  // msg_error_unable_to_open_file
        "Sintassi",  // msg_usage
        "[parametri] [file di log]",  // msg_options_log_file
        "Errore: non e' un file regolare:",  // msg_error_not_a_regular_file
        "Errore: impossibile scrivere il file",  // msg_error_unable_to_write_file
        "Errore: dati dell'esecuzione precedente conservati, perche' non tutti i file di output sono stati scritti",  // msg_error_previous_run_data_kept
        "Errore: impossibile leggere il file di log",  // msg_error_unable_to_read_log_file
    },
    {
        "-h        = mostra questo messaggio di aiuto",
        "-v -V     = mostra le informazioni sulla versione",
        "-d        = mostra informazioni di debug aggiuntive",
        "-F type   = tipo di log.  type= (clf | ftp | squid)",
        "-f        = integra i record fuori sequenza",
        "-i        = ignora il file dello storico",
        "-p        = conserva lo stato (incrementale)",
        "-q        = sopprime i messaggi informativi",
        "-Q        = sopprime _TUTTI_ i messaggi",
        "-Y        = sopprime il grafico dei paesi",
        "-G        = sopprime il grafico orario",
        "-H        = sopprime le statistiche orarie",
        "-L        = sopprime le legende colorate dei grafici",
        "-l num    = usa num linee di sfondo nei grafici",
        "-m num    = timeout delle visite (secondi)",
        "-T        = mostra i tempi di esecuzione",
        "-c file   = usa il file di configurazione 'file'",
        "-n name   = nome host da utilizzare",
        "-o dir    = directory di output da utilizzare",
        "-t name   = titolo del report 'name'",
        "-a name   = nasconde lo user agent 'name'",
        "-r name   = nasconde il referrer 'name'",
        "-s name   = nasconde il sito 'name'",
        "-u name   = nasconde l'URL 'name'",
        "-x name   = usa l'estensione di file 'name'",
        "-P name   = estensione dei file di tipo pagina 'name'",
        "-I name   = alias della pagina indice 'name'",
        "-A num    = mostra i primi num user agent",
        "-C num    = mostra i primi num paesi",
        "-R num    = mostra i primi num referrer",
        "-S num    = mostra i primi num siti",
        "-U num    = mostra i primi num URL",
        "-e num    = mostra le prime num pagine di ingresso",
        "-E num    = mostra le prime num pagine di uscita",
        "-g num    = raggruppa i domini a 'num' livelli",
        "-X        = nasconde i singoli siti",
        "-D name   = usa il file cache DNS 'name'",
        "-N num    = numero di processi DNS (0=disattiva)",
        nullptr,
    },
    nullptr,
    {
        "Riepilogo per il periodo",  // lbl_summary_period
        "Generato il",  // lbl_generated
        "Riepilogo di utilizzo per",  // lbl_usage_summary_for
        "Ultimi 12 mesi",  // lbl_last_12_months
        "Riepilogo mensile",  // lbl_summary_by_month
        "Media giornaliera",  // lbl_daily_avg
        "Totali mensili",  // lbl_monthly_totals
        "Utilizzo giornaliero di",  // lbl_daily_usage_for
        "Utilizzo orario di",  // lbl_hourly_usage_for
        "per",  // lbl_by
        "Media",  // lbl_avg
        "Max",  // lbl_max
        "Totale",  // lbl_total
        "Totali",  // lbl_totals
        "Giorno",  // lbl_day
        "Mese",  // lbl_month
        "Ora",  // lbl_hour
        "Richieste",  // lbl_hits
        "Pagine",  // lbl_pages
        "Visite",  // lbl_visits
        "File",  // lbl_files
        "Siti",  // lbl_sites
        "KByte",  // lbl_kbytes
        "Nome host",  // lbl_hostname
        "URL",  // lbl_url
        "User Agent",  // lbl_user_agent
        "Referrer",  // lbl_referrer
        "Paese",  // lbl_country
        "Stringa di ricerca",  // lbl_search_string
        "Nome utente",  // lbl_username
        "Statistiche giornaliere",  // lbl_daily_statistics
        "Statistiche orarie",  // lbl_hourly_statistics
        "URL",  // lbl_urls
        "Siti",  // lbl_sites_2
        "User Agent",  // lbl_agents
        "Paesi",  // lbl_countries
        "Referrer",  // lbl_referrers
        "Ingresso",  // lbl_entry
        "Uscita",  // lbl_exit
        "Ricerche",  // lbl_search
        "Utenti",  // lbl_users
        "Statistiche mensili di",  // lbl_monthly_statistics_for
        "Totale richieste",  // lbl_total_hits
        "Totale file",  // lbl_total_files
        "Totale KByte",  // lbl_total_kbytes
        "Totale siti distinti",  // lbl_total_unique_sites
        "Totale referrer distinti",  // lbl_total_unique_referrers
        "Totale user agent distinti",  // lbl_total_unique_user_agents
        "Totale URL distinti",  // lbl_total_unique_urls
        "Totale nomi utente distinti",  // lbl_total_unique_usernames
        "Richieste al giorno",  // lbl_hits_per_day
        "Richieste all'ora",  // lbl_hits_per_hour
        "File al giorno",  // lbl_files_per_day
        "Pagine al giorno",  // lbl_pages_per_day
        "Visite al giorno",  // lbl_visits_per_day
        "KByte al giorno",  // lbl_kbytes_per_day
        "Richieste per codice di risposta",  // lbl_hits_by_response_code
        "Statistiche giornaliere di",  // lbl_daily_statistics_for
        "Statistiche orarie di",  // lbl_hourly_statistics_for
        "Utilizzo per paese di",  // lbl_usage_by_country_for
        "Top",  // lbl_top
        "su",  // lbl_of
        "siti totali",  // lbl_total_sites
        "URL totali",  // lbl_total_urls
        "referrer totali",  // lbl_total_referrers
        "user agent totali",  // lbl_total_user_agents
        "paesi totali",  // lbl_total_countries
        "pagine di ingresso totali",  // lbl_total_entry_pages
        "pagine di uscita totali",  // lbl_total_exit_pages
        "stringhe di ricerca totali",  // lbl_total_search_strings
        "nomi utente totali",  // lbl_total_usernames
        "Visualizza tutti i siti",  // lbl_view_all_sites
        "Visualizza tutti gli URL",  // lbl_view_all_urls
        "Visualizza tutti i referrer",  // lbl_view_all_referrers
        "Visualizza tutti gli user agent",  // lbl_view_all_user_agents
        "Visualizza tutte le stringhe di ricerca",  // lbl_view_all_search_strings
        "Visualizza tutti i nomi utente",  // lbl_view_all_usernames
    },
    {"Gen", "Feb", "Mar", "Apr", "Mag", "Giu", "Lug", "Ago", "Set", "Ott", "Nov", "Dic"},
    {"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno", "Luglio", "Agosto",
     "Settembre", "Ottobre", "Novembre", "Dicembre"},
    {
        "Codice di risposta non definito",  // other
        "Code 100 - Continua",  // 100
        "Code 101 - Cambio di protocollo",  // 101
        "Code 200 - OK",  // 200
        "Code 201 - Creato",  // 201
        "Code 202 - Accettato",  // 202
        "Code 203 - Informazioni non autorevoli",  // 203
        "Code 204 - Nessun contenuto",  // 204
        "Code 205 - Contenuto da reimpostare",  // 205
        "Code 206 - Contenuto parziale",  // 206
        "Code 300 - Scelte multiple",  // 300
        "Code 301 - Spostato permanentemente",  // 301
        "Code 302 - Trovato",  // 302
        "Code 303 - Vedi altro",  // 303
        "Code 304 - Non modificato",  // 304
        "Code 305 - Usare un proxy",  // 305
        "Code 307 - Spostato temporaneamente",  // 307
        "Code 400 - Richiesta non valida",  // 400
        "Code 401 - Non autorizzato",  // 401
        "Code 402 - Pagamento richiesto",  // 402
        "Code 403 - Accesso vietato",  // 403
        "Code 404 - Non trovato",  // 404
        "Code 405 - Metodo non consentito",  // 405
        "Code 406 - Non accettabile",  // 406
        "Code 407 - Autenticazione proxy richiesta",  // 407
        "Code 408 - Timeout della richiesta",  // 408
        "Code 409 - Conflitto",  // 409
        "Code 410 - Non piu' disponibile",  // 410
        "Code 411 - Lunghezza obbligatoria",  // 411
        "Code 412 - Precondizione non soddisfatta",  // 412
        "Code 413 - Entita' della richiesta troppo grande",  // 413
        "Code 414 - URI della richiesta troppo lungo",  // 414
        "Code 415 - Tipo di media non supportato",  // 415
        "Code 416 - Intervallo richiesto non soddisfacibile",  // 416
        "Code 417 - Aspettativa non soddisfatta",  // 417
        "Code 500 - Errore interno del server",  // 500
        "Code 501 - Non implementato",  // 501
        "Code 502 - Gateway non valido",  // 502
        "Code 503 - Servizio non disponibile",  // 503
        "Code 504 - Timeout del gateway",  // 504
        "Code 505 - Versione HTTP non supportata",  // 505
    },
    "Statistiche per",  // report_title
    "Altri",  // other_label
    {
        "Non Risolto/Sconosciuto",  // unresolved
        "Commerciale USA",  // com
        "Istruzione USA",  // edu
        "Governo USA",  // gov
        "Internazionale (int)",  // int
        "Militare USA",  // mil
        "Rete",  // net
        "Organizzazione non profit",  // org
        "Arpanet vecchio stile (arpa)",  // arpa
        "Dominio NATO (nato)",  // nato
        "Andorra",  // ad
        "Emirati Arabi Uniti",  // ae
        "Afghanistan",  // af
        "Antigua e Barbuda",  // ag
        "Anguilla",  // ai
        "Albania",  // al
        "Armenia",  // am
        "Antille Olandesi",  // an
        "Angola",  // ao
        "Antartide",  // aq
        "Argentina",  // ar
        "Samoa Americane",  // as
        "Austria",  // at
        "Australia",  // au
        "Aruba",  // aw
        "Azerbaigian",  // az
        "Bosnia ed Erzegovina",  // ba
        "Barbados",  // bb
        "Bangladesh",  // bd
        "Belgio",  // be
        "Burkina Faso",  // bf
        "Bulgaria",  // bg
        "Bahrein",  // bh
        "Burundi",  // bi
        "Benin",  // bj
        "Bermuda",  // bm
        "Brunei Darussalam",  // bn
        "Bolivia",  // bo
        "Brasile",  // br
        "Bahamas",  // bs
        "Bhutan",  // bt
        "Isola Bouvet",  // bv
        "Botswana",  // bw
        "Bielorussia",  // by
        "Belize",  // bz
        "Canada",  // ca
        "Isole Cocos (Keeling)",  // cc
        "Repubblica Centrafricana",  // cf
        "Congo",  // cg
        "Svizzera",  // ch
        "Costa d'Avorio",  // ci
        "Isole Cook",  // ck
        "Cile",  // cl
        "Camerun",  // cm
        "Cina",  // cn
        "Colombia",  // co
        "Costa Rica",  // cr
        "Cecoslovacchia (ex)",  // cs
        "Cuba",  // cu
        "Capo Verde",  // cv
        "Isola di Natale",  // cx
        "Cipro",  // cy
        "Repubblica Ceca",  // cz
        "Germania",  // de
        "Gibuti",  // dj
        "Danimarca",  // dk
        "Dominica",  // dm
        "Repubblica Dominicana",  // do
        "Algeria",  // dz
        "Ecuador",  // ec
        "Estonia",  // ee
        "Egitto",  // eg
        "Sahara Occidentale",  // eh
        "Eritrea",  // er
        "Spagna",  // es
        "Etiopia",  // et
        "Finlandia",  // fi
        "Figi",  // fj
        "Isole Falkland (Malvine)",  // fk
        "Micronesia",  // fm
        "Isole Faer Oer",  // fo
        "Francia",  // fr
        "Francia metropolitana",  // fx
        "Gabon",  // ga
        "Gran Bretagna (UK)",  // gb
        "Grenada",  // gd
        "Georgia",  // ge
        "Guyana Francese",  // gf
        "Ghana",  // gh
        "Gibilterra",  // gi
        "Groenlandia",  // gl
        "Gambia",  // gm
        "Guinea",  // gn
        "Guadalupa",  // gp
        "Guinea Equatoriale",  // gq
        "Grecia",  // gr
        "Georgia del Sud e Sandwich Australi",  // gs
        "Guatemala",  // gt
        "Guam",  // gu
        "Guinea-Bissau",  // gw
        "Guyana",  // gy
        "Hong Kong",  // hk
        "Isole Heard e McDonald",  // hm
        "Honduras",  // hn
        "Croazia (Hrvatska)",  // hr
        "Haiti",  // ht
        "Ungheria",  // hu
        "Indonesia",  // id
        "Irlanda",  // ie
        "Israele",  // il
        "India",  // in
        "Territorio britannico dell'Oceano Indiano",  // io
        "Iraq",  // iq
        "Iran",  // ir
        "Islanda",  // is
        "Italia",  // it
        "Giamaica",  // jm
        "Giordania",  // jo
        "Giappone",  // jp
        "Kenya",  // ke
        "Kirghizistan",  // kg
        "Cambogia",  // kh
        "Kiribati",  // ki
        "Comore",  // km
        "Saint Kitts e Nevis",  // kn
        "Corea del Nord",  // kp
        "Corea del Sud",  // kr
        "Kuwait",  // kw
        "Isole Cayman",  // ky
        "Kazakistan",  // kz
        "Laos",  // la
        "Libano",  // lb
        "Saint Lucia",  // lc
        "Liechtenstein",  // li
        "Sri Lanka",  // lk
        "Liberia",  // lr
        "Lesotho",  // ls
        "Lituania",  // lt
        "Lussemburgo",  // lu
        "Lettonia",  // lv
        "Libia",  // ly
        "Marocco",  // ma
        "Principato di Monaco",  // mc
        "Moldavia",  // md
        "Madagascar",  // mg
        "Isole Marshall",  // mh
        "Macedonia",  // mk
        "Mali",  // ml
        "Myanmar",  // mm
        "Mongolia",  // mn
        "Macao",  // mo
        "Isole Marianne Settentrionali",  // mp
        "Martinica",  // mq
        "Mauritania",  // mr
        "Montserrat",  // ms
        "Malta",  // mt
        "Mauritius",  // mu
        "Maldive",  // mv
        "Malawi",  // mw
        "Messico",  // mx
        "Malesia",  // my
        "Mozambico",  // mz
        "Namibia",  // na
        "Nuova Caledonia",  // nc
        "Niger",  // ne
        "Isola Norfolk",  // nf
        "Nigeria",  // ng
        "Nicaragua",  // ni
        "Paesi Bassi",  // nl
        "Norvegia",  // no
        "Nepal",  // np
        "Nauru",  // nr
        "Zona neutrale",  // nt
        "Niue",  // nu
        "Nuova Zelanda (Aotearoa)",  // nz
        "Oman",  // om
        "Panama",  // pa
        "Peru'",  // pe
        "Polinesia Francese",  // pf
        "Papua Nuova Guinea",  // pg
        "Filippine",  // ph
        "Pakistan",  // pk
        "Polonia",  // pl
        "Saint-Pierre e Miquelon",  // pm
        "Isole Pitcairn",  // pn
        "Porto Rico",  // pr
        "Portogallo",  // pt
        "Palau",  // pw
        "Paraguay",  // py
        "Qatar",  // qa
        "Riunione",  // re
        "Romania",  // ro
        "Federazione Russa",  // ru
        "Ruanda",  // rw
        "Arabia Saudita",  // sa
        "Isole Salomone",  // sb
        "Seychelles",  // sc
        "Sudan",  // sd
        "Svezia",  // se
        "Singapore",  // sg
        "Sant'Elena",  // sh
        "Slovenia",  // si
        "Isole Svalbard e Jan Mayen",  // sj
        "Repubblica Slovacca",  // sk
        "Sierra Leone",  // sl
        "San Marino",  // sm
        "Senegal",  // sn
        "Somalia",  // so
        "Suriname",  // sr
        "Sao Tome' e Principe",  // st
        "URSS (ex)",  // su
        "El Salvador",  // sv
        "Siria",  // sy
        "Swaziland",  // sz
        "Isole Turks e Caicos",  // tc
        "Ciad",  // td
        "Territori Francesi del Sud",  // tf
        "Togo",  // tg
        "Thailandia",  // th
        "Tagikistan",  // tj
        "Tokelau",  // tk
        "Turkmenistan",  // tm
        "Tunisia",  // tn
        "Tonga",  // to
        "Timor Est",  // tp
        "Turchia",  // tr
        "Trinidad e Tobago",  // tt
        "Tuvalu",  // tv
        "Taiwan",  // tw
        "Tanzania",  // tz
        "Ucraina",  // ua
        "Uganda",  // ug
        "Regno Unito",  // uk
        "Isole Minori Esterne degli USA",  // um
        "Stati Uniti",  // us
        "Uruguay",  // uy
        "Uzbekistan",  // uz
        "Citta' del Vaticano (Santa Sede)",  // va
        "Saint Vincent e Grenadine",  // vc
        "Venezuela",  // ve
        "Isole Vergini Britanniche",  // vg
        "Isole Vergini Americane",  // vi
        "Vietnam",  // vn
        "Vanuatu",  // vu
        "Wallis e Futuna",  // wf
        "Samoa",  // ws
        "Yemen",  // ye
        "Mayotte",  // yt
        "Jugoslavia",  // yu
        "Sudafrica",  // za
        "Zambia",  // zm
        "Zaire",  // zr
        "Zimbabwe",  // zw
    },
};
